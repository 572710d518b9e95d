/*
 * Numbers the haptic patterns and lists their names for reflection. The names stand in the order
 * of the numbers, so Failure is entry 3, and both lists must change together.
 */
#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// Haptic patterns; the number is what the haptics service plays.
enum class HapticType { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

template <>
struct eng::EnumNames<HapticType> {
  static constexpr std::string_view typeName = "HapticType";
  static constexpr std::array<std::string_view, 7> names = {"Selection",   "Success",      "Warning",    "Failure",
                                                            "LightImpact", "MediumImpact", "HeavyImpact"};
};
