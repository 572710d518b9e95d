#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace eng {

/// Splits a label's text into styled runs. Understood tags:
///   <size=75%> (of the label's size) or <size=40> (canvas units) ... </size>
///   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>
///   <b> ... </b>
///   <sprite=0> (the label's own sprite set) and <sprite="name" index=0>
/// Style tags nest; a closing tag ends the innermost open one of its kind, and a closing tag with
/// nothing open is dropped. Anything else between angle brackets, or a tag with a value it cannot
/// read, stays in the text as written. Neighbouring characters of one style form one run.
class RichText {
 public:
  struct Style {
    float size = 36;
    Color color{1, 1, 1, 1};
    bool bold = false;
  };
  static std::vector<TextRun> parse(std::string_view text, const Style& base);
  /// The characters alone, without tags and sprites.
  static std::string plain(const std::vector<TextRun>& runs);
};

}  // namespace eng
