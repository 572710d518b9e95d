#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextRun.h"

namespace eng {

/// A text label. Its text may carry the rich-text tags of RichText (sizes, colours, bold and inline
/// sprites); the label's own size, colour and boldness are the style outside any tag.
class Text : public Graphic {
 public:
  ENG_REFLECTED();

  std::string text;
  /// Canvas units.
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::Centre;
  bool bold = false;
  /// Sprite set (by asset name) that <sprite=N> without a set name draws from.
  std::string spriteSet;
  /// A line wider than the rectangle (a word too long to wrap, such as a big number) draws the
  /// whole label smaller until it fits, rather than spilling over its badge or pill.
  bool shrinkToFit = false;

  /// The text split into styled runs; sprite runs without a set name carry this label's set.
  std::vector<TextRun> runs() const;
  /// The characters without tags and sprites.
  std::string plainText() const;
};

}  // namespace eng
