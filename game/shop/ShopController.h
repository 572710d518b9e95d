#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/HyperController.h"
#include "game/shop/ItemType.h"

class GameController;
class GameModel;
class InventoryModel;
class ItemModel;

/// The shop's rules: loads the inventory and every item when created, answers what the screens ask
/// (defaults, selection, the items of a tab, rope prices, the item filling up, the skin to offer)
/// and makes every change of item state, saving each asset it changes at once.
class ShopController : public HyperController {
 public:
  ENG_REFLECTED();

  std::shared_ptr<InventoryModel> Model;

  /// Finds the game controller and its model, then loads the inventory and each of its items.
  void onCreated() override;

  std::shared_ptr<ItemModel> GetDefaultSkin() const;
  std::shared_ptr<ItemModel> GetDefaultRope() const;
  /// The stored selection, else the default of the type; null when neither exists.
  std::shared_ptr<ItemModel> GetSelectedSkin() const;
  std::shared_ptr<ItemModel> GetSelectedRope() const;
  /// A new list of the items of that type by Order; equal orders keep the inventory's order.
  std::vector<std::shared_ptr<ItemModel>> Select(ItemType type) const;
  /// Coins for the next random rope: owned ropes × RopeUnlockPrice, or RopeUnlockRewardedDiscount
  /// percent of that (rounded, halves to even) after a rewarded ad.
  int32_t GetRopeUnlockPrice(bool isDiscount) const;
  /// A rope is left to buy and the coins reach RopeUnlockPrice, or (1 - discountPercentage %) of it
  /// when discountPercentage > 0.
  bool CanUnlockRandomRope(int32_t discountPercentage) const;
  bool HasUnlockableRopes() const;
  bool CanUnlockAnySkin() const;
  /// A rope not owned yet, chosen uniformly; null when every rope is owned.
  std::shared_ptr<ItemModel> GetRandomPurchasableRope() const;
  /// The unlockable item that is not unlocked yet with the lowest UnlockOrder; null when none.
  std::shared_ptr<ItemModel> GetCurrentUnlockableItem() const;
  /// Adds the current unlockable item's UnlockAmount to its progress (kept within 0..100), saves it.
  void IncreaseUnlockProgress();
  /// Owns the item, saves it, and selects it.
  void PurchaseItem(const std::shared_ptr<ItemModel>& item);
  /// Stores and saves the selection, only for an owned item.
  void SaveSelectedItem(const std::shared_ptr<ItemModel>& itemModel);
  /// Buys a random rope for its price (the discounted one after a rewarded ad) and selects it;
  /// null, with nothing changed, when the coins do not reach or no rope is left.
  std::shared_ptr<ItemModel> UnlockRandomRope(bool isDiscount);
  /// Marks the item as offered by the unlock screen and saves it.
  void SuggestUnlock(const std::shared_ptr<ItemModel>& item);
  /// The first skin in inventory order that is unlocked, not yet offered and not owned; null if none.
  std::shared_ptr<ItemModel> GetLastUnlockedItemToShow() const;

 private:
  /// The inventory's items that loaded (a missing asset leaves a null entry behind).
  std::vector<std::shared_ptr<ItemModel>> items() const;
  /// Forgets a loaded selection of that type that names an item not owned or of the other type.
  void dropSelectionNotOwned(ItemType type);
  std::vector<std::shared_ptr<ItemModel>> buyableRopes() const;
  int32_t ropeUnlockPrice() const;
  int32_t ropeUnlockRewardedDiscount() const;
  int32_t money() const;

  eng::Ref<::GameController> gameController;
  std::shared_ptr<::GameModel> gameModel;
};
