#pragma once
#include "engine/core/Math.h"

namespace eng {
class TypeInfo;
}

/// Font size and colour of a pop-up message; a value that is copied when passed.
struct ProtoUIFontOptions {
  static const eng::TypeInfo& staticType();

  /// Canvas units.
  float size = 0;
  eng::Color color{0, 0, 0, 0};

  /// Left empty in code: the scene gives the kit its default options.
  ProtoUIFontOptions() = default;
  /// White text of that size.
  explicit ProtoUIFontOptions(float textSize) : size(textSize), color(1, 1, 1, 1) {}
  /// Text of that colour at size 64.
  explicit ProtoUIFontOptions(const eng::Color& textColor) : size(64), color(textColor) {}
  ProtoUIFontOptions(const eng::Color& textColor, float textSize) : size(textSize), color(textColor) {}
};
