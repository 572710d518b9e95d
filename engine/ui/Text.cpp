#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace eng {

const TypeInfo& Text::staticType() {
  static const TypeInfo& t = describe<Text>("Text")
                                 .base<Graphic>()
                                 .field<&Text::text>("text")
                                 .field<&Text::fontSize>("fontSize")
                                 .field<&Text::alignment>("alignment")
                                 .field<&Text::bold>("bold")
                                 .field<&Text::spriteSet>("spriteSet")
                                 .field<&Text::shrinkToFit>("shrinkToFit")
                                 .done();
  return t;
}

std::vector<TextRun> Text::runs() const {
  auto out = RichText::parse(text, {fontSize, color, bold});
  for (TextRun& r : out)
    if (r.kind == TextRun::Kind::Sprite && r.spriteSet.empty()) r.spriteSet = spriteSet;
  return out;
}

std::string Text::plainText() const { return RichText::plain(RichText::parse(text, {fontSize, color, bold})); }

}  // namespace eng
