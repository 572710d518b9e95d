/*
 * Composes a scene as JSON text, loads it into the engine world and gives tests the means to tap
 * it and read the outcome. SetUp prepares types, templates and shared models; a test then fills
 * the inventory, writes any save files, boots, and calls openShop once bootShop has run. Names and
 * ids in services() and tab() must match each other, the assets put in SetUp and the templates.
 * The world owns the components that load finds, so those pointers hold only from load until
 * TearDown.
 */
#pragma once
// A headless shop: the real game controller, ad service, core services and shop controller, and
// (for the view tests) a canvas with the shop screen, both tabs and small templates for pages,
// pictures and dots. Items are made in code; the test gives the ad answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/core/HapticType.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/monetisation/HeldAdProvider.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopTypes.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

namespace test {

using ItemPtr = std::shared_ptr<ItemModel>;

struct ShopOptions {
  // The skin tab gets the opposite value, so exactly one of the two tabs starts active.
  bool ropeTabActive = false;
  // Goes to both tabs as NumFakeItems. With 13 skins and 2 fakes the skin pages hold 6, 6 and 3
  // pictures.
  int numFakeItems = 0;
};

class ShopFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameTypes();
    registerShopTypes();
    HeldAdProvider::staticType();
    content_ = std::make_unique<TempContent>();
    writeTemplates();
    world_->assets().rescan();
    model = std::make_shared<GameModel>();
    globals = std::make_shared<GlobalsModel>();
    inventory = std::make_shared<InventoryModel>();
    // The scene text refers to the models by these names. The fixture keeps pointers to the same
    // objects, so a test can set coins or add items directly.
    world_->assets().put("TestGameModel", model);
    world_->assets().put("TestGlobals", globals);
    world_->assets().put("TestInventory", inventory);
    world_->assets().put("TestClick", std::make_shared<eng::AudioClip>());
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({1080, 1920});
  }
  void TearDown() override {
    // ui_ was built on *world_, so it goes first, and the world goes before the content its assets
    // were scanned from. Clearing everything here lets a test call SetUp again and start afresh.
    ui_.reset();
    world_.reset();
    eng::Screen::reset();
    content_.reset();
    EngineFixture::TearDown();
  }

  /// An item in the inventory (appended to Items), with Id "id-<name>"; its thumbnail is a sprite
  /// of its own so pictures can be told apart.
  ItemPtr addItem(const std::string& name, ItemType type, int32_t order = 0, bool isDefault = false) {
    auto item = std::make_shared<ItemModel>();
    item->setAssetName(name);
    item->Id = "id-" + name;
    item->Type = type;
    item->Order = order;
    item->IsDefault = isDefault;
    // A default item is owned from the start; the others are locked until bought or until a save
    // file marks them purchased.
    item->IsPurchased = isDefault;
    item->Thumb = std::make_shared<eng::Sprite>();
    // Items keeps call order whatever Order says, so tests can address items by index even where
    // the shop sorts them differently.
    inventory->Items.push_back(item);
    return item;
  }
  /// count skins (the first one the default) and count ropes (the first one the default).
  void addItems(int skins, int ropes) {
    // Skins go in first: after addItems(3, 1), Items[0] to Items[2] are skins and Items[3] is the
    // default rope. A count of 0 adds nothing of that type, not even a default.
    for (int i = 0; i < skins; ++i) addItem("Skin" + std::to_string(i), ItemType::Skin, i, i == 0);
    for (int i = 0; i < ropes; ++i) addItem("Rope" + std::to_string(i), ItemType::Rope, i, i == 0);
  }

  /// The services and the shop controller, no screen. No frame runs.
  void bootController() { load(services() + "]}"); }

  /// The services, the shop controller and the shop screen; runs the first frame. The shop opens
  /// with openShop().
  void bootShop(ShopOptions options = {}) {
    // services() leaves the objects array open, so this text begins with a comma and its last line
    // closes the array and the outer object. The close button and both tabs are siblings, hence
    // the commas between the pieces.
    load(services() + R"(,
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "ShopView", "id": "shopview", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                            {"type": "ShopView"}], "children": [
          {"name": "ShopContent", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [
            {"name": "CloseButton", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 800]}, {"type": "Image"},
              {"type": "Button", "onClick": [{"target": {"ref": "shopview", "component": "ShopView"}, "method": "ButtonClose_Clicked"}]}]},
            )" +
         tab("Skin", !options.ropeTabActive, options.numFakeItems) + ",\n" + tab("Rope", options.ropeTabActive, options.numFakeItems) +
         R"(
          ]}
        ]}
      ]}
    ]})");
    frames(1);
  }

  // Needs bootShop first, since controller is null until load. One frame runs before the test
  // looks at the result.
  void openShop() {
    controller->Shop();
    frames(1);
  }

  /// The pictures under a tab's pages, page by page.
  std::vector<std::vector<ShopItemView*>> pages(const std::string& tab) {
    std::vector<std::vector<ShopItemView*>> out;
    // With tab as "Skin" or "Rope" this finds SkinPages or RopePages from tab(). A missing object
    // yields an empty list, just like a tab without pages.
    eng::SceneObject* content = object(tab + "Pages");
    if (!content) return out;
    for (size_t i = 0; i < content->childCount(); ++i) {
      std::vector<ShopItemView*> page;
      for (size_t j = 0; j < content->child(i)->childCount(); ++j) page.push_back(content->child(i)->child(j)->get<ShopItemView>());
      out.push_back(page);
    }
    return out;
  }
  ShopItemView* pictureOf(const ItemPtr& item) {
    for (ShopItemView* v : world_->findAll<ShopItemView>())
      if (v->Model == item) return v;
    // ASSERT_ cannot be used in a function that returns a value, so the failure is recorded and
    // the caller gets null.
    ADD_FAILURE() << "no picture of " << item->assetName();
    return nullptr;
  }
  // Reads the image object's own active flag and ignores its parents, so an image can count as
  // shown while its tab is hidden. An unset reference counts as not shown.
  static bool shown(const eng::Ref<eng::Image>& image) { return image.get() && image->object().activeSelf(); }

  // Holds the history, not just the latest action, so tests note its size before a tap and compare
  // afterwards.
  std::vector<int> haptics() const { return world_->haptics().played(); }
  // Counts sounds without looking at which clip played; that works because TestClick is the one
  // clip in the scene.
  size_t clicks() const { return eng::AudioSystem::of(*world_).backend().played().size(); }
  static int selection() { return static_cast<int>(HapticType::Selection); }
  static int success() { return static_cast<int>(HapticType::Success); }
  /// The save file of a model, or "" when it has none.
  std::string saved(const HyperModel& m) const { return eng::Files::readText(SaveMeEx::GetSavePath(m)).value_or(""); }

  eng::LogCapture log;
  std::shared_ptr<GameModel> model;
  std::shared_ptr<GlobalsModel> globals;
  std::shared_ptr<InventoryModel> inventory;
  GameController* controller = nullptr;
  ShopController* shop = nullptr;
  HeldAdProvider* provider = nullptr;
  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<TempContent> content_;

 private:
  // Returns unfinished JSON: the caller closes or extends the objects array. The ids ads and shop
  // are link targets, the latter for the Controller field of both tabs.
  static std::string services() {
    return R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "gameModel": "TestGameModel", "globals": "TestGlobals"}]},
      {"name": "Ads", "id": "ads", "components": [{"type": "HeldAdProvider"},
        {"type": "Rewarded", "Provider": {"ref": "ads", "component": "HeldAdProvider"}}, {"type": "HyperRewarded"}]},
      {"name": "Core", "components": [{"type": "AudioSource", "clip": "TestClick"}, {"type": "HyperCore"}]},
      {"name": "ShopController", "id": "shop", "components": [{"type": "ShopController", "Model": "TestInventory"}]})";
  }

  // Only "Skin" selects the skin variant; any other kind gets the rope components. kind also
  // builds the ids: "Skin" gives SkinTab, SkinViewport, SkinPages and SkinDots.
  static std::string tab(const std::string& kind, bool active, int fakes) {
    std::string t = kind == "Skin" ? "ShopSkinTabView" : "ShopRopeTabView";
    std::string buttons = kind == "Skin" ? R"("UnlockByPlayButton": {"ref": "byPlay"}, "UnlockRewardedButton": {"ref": "claim"})"
                                         : R"("UnlockRandomButton": {"ref": "random"}, "UnlockRewardedButton": {"ref": "ropeRewarded"},
                 "UnlockRandomText": {"ref": "randomPrice", "component": "Text"}, "UnlockRewardText": {"ref": "rewardPrice", "component": "Text"})";
    // The ids here are the ones that buttons refers to, and the onClick targets spell out SkinTab
    // and RopeTab, which must equal the id composed from kind below. UnlockByPlay has no onClick
    // entry; tests look only at its visibility.
    std::string children =
        kind == "Skin"
            ? R"({"name": "UnlockByPlay", "id": "byPlay", "components": [{"type": "RectTransform", "anchoredPosition": [-200, -700]}, {"type": "Image"}, {"type": "Button"}]},
               {"name": "ClaimSkin", "components": [{"type": "RectTransform", "anchoredPosition": [200, -700]}, {"type": "Image"},
                 {"type": "Button", "onClick": [{"target": {"ref": "SkinTab", "component": "ShopSkinTabView"}, "method": "ButtonUnlockRewardedSkin_Clicked"}]}],
                "id": "claim"})"
            : R"({"name": "UnlockRandom", "id": "random", "components": [{"type": "RectTransform", "anchoredPosition": [-200, -700]}, {"type": "Image"},
                 {"type": "Button", "onClick": [{"target": {"ref": "RopeTab", "component": "ShopRopeTabView"}, "method": "ButtonUnlockRandom_Clicked"}]}],
                "children": [{"name": "RandomPrice", "id": "randomPrice", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
               {"name": "UnlockRopeRewarded", "id": "ropeRewarded", "components": [{"type": "RectTransform", "anchoredPosition": [200, -700]}, {"type": "Image"},
                 {"type": "Button", "onClick": [{"target": {"ref": "RopeTab", "component": "ShopRopeTabView"}, "method": "ButtonUnlockRewarded_Clicked"}]}],
                "children": [{"name": "RewardPrice", "id": "rewardPrice", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
    // slideSeconds 0 leaves no slide to wait for, so a test can read currentPage right after a
    // tap. Expected page numbers rest on ItemsPerPage: index 7 in shop order falls on page 7 / 6 =
    // 1.
    return R"({"name": ")" + kind + R"(Tab", "id": ")" + kind + R"(Tab", "active": )" + (active ? "true" : "false") + R"(,
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": ")" +
           t + R"(", "Controller": {"ref": "shop", "component": "ShopController"}, "ItemType": ")" + kind + R"(",
         "ItemsPerPage": 6, "NumFakeItems": )" +
           std::to_string(fakes) + R"(,
         "Content": {"ref": ")" +
           kind + R"(Pages"}, "PaginatorContainer": {"ref": ")" + kind + R"(Dots"},
         "ScrollContainer": {"ref": ")" +
           kind + R"(Viewport", "component": "PagedScroll"},
         "ItemViewPrefab": {"template": "TestItem"}, "PaginatorItemPrefab": {"template": "TestDot"},
         "ShopPageViewPrefab": {"template": "TestPage"}, )" +
           buttons + R"(}],
      "children": [
        {"name": ")" +
           kind + R"(Viewport", "id": ")" + kind + R"(Viewport", "components": [{"type": "RectTransform", "sizeDelta": [960, 660]},
          {"type": "RectMask"}, {"type": "PagedScroll", "slideSeconds": 0, "content": {"ref": ")" +
           kind + R"(Pages", "component": "RectTransform"}}],
         "children": [{"name": ")" +
           kind + R"(Pages", "id": ")" + kind + R"(Pages", "components": [{"type": "RectTransform"}]}]},
        {"name": ")" +
           kind + R"(Dots", "id": ")" + kind + R"(Dots", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400]}]},
        )" +
           children + R"(
      ]})";
  }

  void writeTemplates() {
    // The file names must equal the template names used in tab(), and SetUp writes them before the
    // rescan so that it can find them.
    content_->write("templates/TestPage.json",
                    R"({"name": "Page", "components": [{"type": "RectTransform"}, {"type": "ShopGridLayout"}]})");
    content_->write("templates/TestDot.json",
                    R"({"name": "Dot", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]})");
    // The four child images ignore raycasts, so a tap on the picture lands on the root's own
    // Image, beside ShopItemView. Selected starts inactive, while Locked and Hidden start active
    // until the view switches them off.
    content_->write("templates/TestItem.json", R"({"name": "Item", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "ShopItemView", "HiddenImage": {"ref": "hidden", "component": "Image"}, "LockedImage": {"ref": "locked", "component": "Image"},
         "SelectedImage": {"ref": "selected", "component": "Image"}, "ThumbImage": {"ref": "thumb", "component": "Image"},
         "LockedColor": "#808080"}],
      "children": [
        {"name": "Thumb", "id": "thumb", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
        {"name": "Locked", "id": "locked", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
        {"name": "Hidden", "id": "hidden", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
        {"name": "Selected", "id": "selected", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}
      ]})");
  }

  void load(const std::string& text) {
    ASSERT_NE(world_->loadSceneFromText(text, "Boot", "scenes/Boot.json"), nullptr);
    controller = world_->find<GameController>();
    shop = world_->find<ShopController>();
    provider = world_->find<HeldAdProvider>();
    ASSERT_TRUE(controller && shop && provider);
  }
};

}  // namespace test
