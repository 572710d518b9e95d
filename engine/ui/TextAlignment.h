#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace eng {

/// Where the lines of a label sit inside its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::string_view typeName = "TextAlignment";
  static constexpr std::array<std::string_view, 9> names = {"TopLeft", "Top",        "TopRight", "Left",       "Centre",
                                                            "Right",   "BottomLeft", "Bottom",   "BottomRight"};
};

}  // namespace eng
