#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// The two kinds of shop item: which tab shows it and which selection it fills.
enum class ItemType { Skin = 0, Rope = 1 };

template <>
struct eng::EnumNames<ItemType> {
  static constexpr std::string_view typeName = "ItemType";
  static constexpr std::array<std::string_view, 2> names = {"Skin", "Rope"};
};
