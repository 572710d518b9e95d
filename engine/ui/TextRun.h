#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {

/// One stretch of a text label with a single style: either characters or one inline sprite.
struct TextRun {
  enum class Kind { Characters, Sprite };
  Kind kind = Kind::Characters;
  /// UTF-8 characters of a character run.
  std::string text;
  /// Font size in canvas units (a sprite is drawn at the size of the text around it).
  float size = 0;
  Color color{1, 1, 1, 1};
  bool bold = false;
  /// A sprite run: the sprite set by name (empty: the label's own set) and the index in it.
  std::string spriteSet;
  int spriteIndex = 0;

  bool operator==(const TextRun&) const = default;
};

}  // namespace eng
