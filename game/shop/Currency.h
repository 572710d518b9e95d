#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// What an item's authored Cost is counted in.
enum class Currency { Soft = 0, Rewarded = 1 };

template <>
struct eng::EnumNames<Currency> {
  static constexpr std::string_view typeName = "Currency";
  static constexpr std::array<std::string_view, 2> names = {"Soft", "Rewarded"};
};
