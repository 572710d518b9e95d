/*
 * Hands the label's string to RichText with the label's own size, colour and boldness as the base
 * style. Each call parses anew and keeps nothing, so a changed field shows in the next result.
 */
#include "engine/ui/Text.h"

#include "engine/core/Type.h"
#include "engine/ui/RichText.h"

namespace eng {

const TypeInfo& Text::staticType() {
  static const TypeInfo& t = describe<Text>("Text")
                                 .base<Graphic>()
                                 .field<&Text::text>()
                                 .field<&Text::fontSize>()
                                 .field<&Text::alignment>()
                                 .field<&Text::bold>()
                                 .field<&Text::spriteSet>()
                                 .field<&Text::shrinkToFit>()
                                 .done();
  return t;
}

std::vector<TextRun> Text::runs() const {
  auto out = RichText::parse(text, {fontSize, color, bold});
  // Runs are filled in after parsing because the parser is not given the label's set.
  for (TextRun& r : out)
    if (r.kind == TextRun::Kind::Sprite && r.spriteSet.empty()) r.spriteSet = spriteSet;
  return out;
}

std::string Text::plainText() const { return RichText::plain(RichText::parse(text, {fontSize, color, bold})); }

}  // namespace eng
