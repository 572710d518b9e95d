#pragma once
// The screens' game with a shop: an inventory of items made in code, and the shop controller.
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"

namespace test {

class ScreensWithShopFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    ShopController::staticType();
    inventory = std::make_shared<InventoryModel>();
    world_->assets().put("TestInventory", inventory);
  }

  /// Adds an item to the inventory; the shop loads it (a fresh item: nothing saved) when it boots.
  std::shared_ptr<ItemModel> item(const std::string& id, ItemType type, bool unlockable, int32_t amount, int32_t unlockOrder = 0,
                                  bool isDefault = false) {
    auto m = std::make_shared<ItemModel>();
    m->Id = id;
    m->Type = type;
    m->Unlockable = unlockable;
    m->UnlockAmount = amount;
    m->UnlockOrder = unlockOrder;
    m->IsDefault = isDefault;
    m->UnlockFull = std::make_shared<eng::Sprite>();
    m->UnlockEmpty = std::make_shared<eng::Sprite>();
    world_->assets().put("Item_" + id, m);
    inventory->Items.push_back(m);
    return m;
  }

  void bootWithShop(const std::string& canvasChildren) {
    boot(canvasChildren, DefaultLevels, std::string(", ") + ShopObject);
    countInterstitials();
  }
  /// The shop controller's object, as the boot scene's shop part names it.
  static constexpr const char* ShopObject =
      R"({"name": "ShopController", "id": "shopController", "components": [{"type": "ShopController", "Model": "TestInventory"}]})";

  void countInterstitials() {
    interstitials = 0;
    find<Rewarded>()->InterstitialShownEvent.subscribe(eng::ListenerKey::token(this), [this] { ++interstitials; });
  }

  std::shared_ptr<InventoryModel> inventory;
  /// Interstitial requests that reached the ad service (each is refused and answered at once).
  int interstitials = 0;
};

}  // namespace test
