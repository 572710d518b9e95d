// The shipped shop: the boot scene's shop part, its templates, the item list and the pictures load
// without a complaint, and the screen works through taps on its named buttons.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemListCheck.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopTypes.h"
#include "game/shop/ShopView.h"
#include "game/ui/UiViewTypes.h"
#include "support/EngineFixture.h"

namespace {

// Boots a world from a small inline scene that includes the shop's real scene file, with base
// providers serving for ads and analytics. The tests then act as a player would, by tapping
// buttons found by object name, so renaming an object in the content breaks them.
class ShippedShopTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Types are registered before the scene is loaded, because the scene text names its components
    // by type.
    registerGameTypes();
    registerUiViewTypes();
    registerShopTypes();
    prepareWorld(*world_);
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    // Taps are aimed in the coordinates of this portrait screen.
    world_->input().setScreenSize({1080, 1920});
    ASSERT_NE(world_->loadSceneFromText(R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "gameModel": "GameModel", "globals": "GlobalsModel"}]},
      {"name": "Ads", "id": "ads", "components": [{"type": "AdProviderBase"},
        {"type": "Rewarded", "Debug": true, "DebugProvider": {"ref": "ads", "component": "AdProviderBase"}}, {"type": "HyperRewarded"}]},
      {"name": "Analytics", "id": "analytics", "components": [{"type": "AnalyticsProviderBase"},
        {"type": "Analytics", "Debug": true, "Model": "AnalyticsModel", "DebugProviderBase": {"ref": "analytics", "component": "AnalyticsProviderBase"}}]},
      {"name": "Core", "components": [{"type": "AudioSource", "clip": "click"}, {"type": "HyperCore"}]},
      {"include": "scenes/boot/shop.json"}
    ]})",
                                        "Boot", "scenes/Boot.json"),
              nullptr);
    controller = world_->find<GameController>();
    shop = world_->find<ShopController>();
    // The tests use these pointers without further checks, so a missing one has to stop the test
    // here.
    ASSERT_TRUE(controller && shop && shop->Model);
  }
  void TearDown() override {
    // The UI system was built on a reference to the world, so it is released first. The screen
    // state is reset as well, because it is static and would carry over into the next test.
    ui_.reset();
    world_.reset();
    eng::Screen::reset();
    EngineFixture::TearDown();
  }
  /// A tap at the centre of a button, which must be the top-most element there.
  void tap(const std::string& name) {
    eng::SceneObject* o = object(name);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->get<eng::Button>(), nullptr) << name;
    eng::Vec2 at = o->get<eng::RectTransform>()->screenCentre();
    // Asks the UI what lies under the point before tapping, so that a covered button is reported
    // as such and not as a tap without effect.
    eng::Graphic* hit = ui_->raycast(at);
    ASSERT_NE(hit, nullptr) << name;
    EXPECT_EQ(hit->object().name(), name) << name << " is covered at its centre";
    tapAt(at);
  }
  size_t pages(const std::string& content) { return object(content)->childCount(); }
  /// Errors logged so far, but for the one of a test scene without levels.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const std::string& t : log.texts(eng::LogLevel::Error))
      if (t.find("no level loader") == std::string::npos) out.push_back(t);
    return out;
  }

  // Capturing begins when the fixture is constructed, before SetUp, so errors from loading the
  // scene are included in errors().
  eng::LogCapture log;
  // Both pointers lead into the world and are valid only until TearDown releases it.
  GameController* controller = nullptr;
  ShopController* shop = nullptr;
  std::unique_ptr<eng::UiSystem> ui_;
};

TEST_F(ShippedShopTest, ItemListIsSoundAndEveryItemHasItsPicturesAndLook) {
  int lists = 0;
  EXPECT_TRUE(ItemListCheck::CheckContent(*world_, &lists).empty());
  // Guards against an empty result that comes from having found no list to check.
  EXPECT_EQ(lists, 1);
  int skins = 0, ropes = 0;
  for (const auto& item : shop->Model->Items) {
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->assetName());
    ASSERT_NE(item->Thumb, nullptr);
    EXPECT_GT(item->Thumb->width(), 0);
    if (item->Type == ItemType::Skin) {
      ++skins;
      // A skin needs both its empty and its full unlock picture, in addition to the thumbnail
      // asked of every item.
      ASSERT_TRUE(item->UnlockEmpty && item->UnlockFull);
      EXPECT_NE(item->SkinColorA, item->SkinColorB);
      // A skin that is not a default one needs an amount above 0, or its unlock progress would
      // never move.
      EXPECT_TRUE(item->IsDefault || (item->Unlockable && item->UnlockAmount > 0)) << "skins are won by playing";
    } else {
      ++ropes;
      EXPECT_GT(item->RopeWidth, 0);
    }
  }
  // Lower bounds, so items can be added to the shop without touching this test.
  EXPECT_GE(skins, 6);
  EXPECT_GE(ropes, 5);
  // Compared with an empty list instead of asking empty(), so that a failure prints the messages.
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(ShippedShopTest, OpensOnTheSkinsSwitchesTabsAndCloses) {
  // Gives the freshly loaded scene a frame to run before the shop is opened.
  frames(1);
  controller->Shop();
  frames(2);
  EXPECT_TRUE(world_->find<ShopView>()->IsVisible());
  EXPECT_EQ(pages("SkinPages"), 2u);
  // One dot for each page, so this count has to match the one above.
  EXPECT_EQ(object("SkinDots")->childCount(), 2u);
  EXPECT_TRUE(object("SkinTab")->activeInHierarchy());

  tap("ShopRopesTabButton");
  EXPECT_FALSE(object("SkinTab")->activeInHierarchy());
  EXPECT_TRUE(object("RopeTab")->activeInHierarchy());
  EXPECT_EQ(pages("RopePages"), 2u);
  // The buy button stays visible without coins; it is only not interactable.
  ASSERT_TRUE(object("ShopUnlockRandomRopeButton")->activeInHierarchy());
  EXPECT_FALSE(object("ShopUnlockRandomRopeButton")->get<eng::Button>()->interactable) << "no coins yet";

  // The money is set straight on the model. Going to the skins and back shows the rope tab anew
  // before the purchase.
  controller->GameModel()->Money = 600;
  tap("ShopSkinsTabButton");
  tap("ShopRopesTabButton");
  tap("ShopUnlockRandomRopeButton");
  // With only the default rope owned the price is 500, which leaves 100 of the 600 coins.
  EXPECT_EQ(controller->GameModel()->Money, 100);
  // Buying a rope also selects it.
  EXPECT_NE(shop->GetSelectedRope(), shop->GetDefaultRope());

  tap("ShopCloseButton");
  EXPECT_EQ(controller->GameModel()->State, GameState::StartMenu);
  EXPECT_FALSE(world_->find<ShopView>()->IsVisible());
  EXPECT_EQ(errors(), std::vector<std::string>{});
}

}  // namespace
