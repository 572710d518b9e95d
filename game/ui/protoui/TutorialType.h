/*
 * Lists the kinds of hint and gives the engine their names, in the same order as the enum's
 * values.
 */
#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// Which animated hint the kit shows.
enum class TutorialType { Slide = 0, Swerve = 1, Swipe = 2 };

template <>
struct eng::EnumNames<TutorialType> {
  static constexpr std::string_view typeName = "TutorialType";
  static constexpr std::array<std::string_view, 3> names = {"Slide", "Swerve", "Swipe"};
};
