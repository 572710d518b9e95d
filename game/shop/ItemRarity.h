#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// Rarity class of a shop item; authored, read by no rule.
enum class ItemRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Relic = 5 };

template <>
struct eng::EnumNames<ItemRarity> {
  static constexpr std::string_view typeName = "ItemRarity";
  static constexpr std::array<std::string_view, 6> names = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Relic"};
};
