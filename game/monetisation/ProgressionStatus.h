#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// Where a progression event stands in a level.
enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2 };

template <>
struct eng::EnumNames<ProgressionStatus> {
  static constexpr std::string_view typeName = "ProgressionStatus";
  static constexpr std::array<std::string_view, 3> names = {"Start", "Complete", "Fail"};
};
