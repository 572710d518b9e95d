#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/HyperModel.h"

class ItemModel;

/// Every shop item and the player's selected skin and rope (their ids are saved). The items are
/// assets of their own that this list refers to; the shop controller loads and saves them all.
class InventoryModel : public HyperModel {
 public:
  ENG_REFLECTED();

  /// Both types; the order breaks every tie where a rule takes the first matching item.
  std::vector<std::shared_ptr<ItemModel>> Items;
  /// Id of the selected skin; none until one is selected (saved).
  std::optional<std::string> SelectedSkinId;
  /// Id of the selected rope; none until one is selected (saved).
  std::optional<std::string> SelectedRopeId;
  /// Raised after every stored selection, with the item.
  eng::Event<std::shared_ptr<ItemModel>> ItemSelectedEvent;

  /// Both selections back to none.
  void Reset() override;
  /// Stores the item's id in the slot of its type and raises ItemSelectedEvent. Checks no
  /// ownership and writes no file: that is the shop controller's.
  void SaveSelectItem(const std::shared_ptr<ItemModel>& model);
  /// The first item of Items (either type) whose Id is SelectedSkinId; null when none matches.
  std::shared_ptr<ItemModel> SelectedSkin() const;
  /// The first item of Items (either type) whose Id is SelectedRopeId; null when none matches.
  std::shared_ptr<ItemModel> SelectedRope() const;

 private:
  std::shared_ptr<ItemModel> withId(const std::optional<std::string>& id) const;
};
