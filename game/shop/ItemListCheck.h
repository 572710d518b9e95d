#pragma once
#include <string>
#include <vector>

namespace eng {
class World;
}
class InventoryModel;

/// Finds item lists the shop rules cannot work with: a missing or duplicate item id, two defaults
/// of one type (or none), an unlockable item that never fills, a list entry that did not load.
/// The content check program runs it over the shipped lists; the shop controller logs what it
/// finds at start.
class ItemListCheck {
 public:
  struct Finding {
    /// Name of the asset at fault (an item, or the inventory for a list entry that did not load).
    std::string asset;
    std::string problem;
  };
  /// Checks one inventory and the items it lists.
  static std::vector<Finding> Check(const InventoryModel& inventory);
  /// Checks every inventory asset in the world's content folder; lists (when given) receives how
  /// many there were.
  static std::vector<Finding> CheckContent(eng::World& world, int* lists = nullptr);
};
