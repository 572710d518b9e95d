/*
 * Lets tests run the real boot and level flow without shipped content. SetUp puts models,
 * materials and items into the asset table under the names that the scene JSON refers to, and
 * writes the level scene to a content folder of its own. A test then calls boot, which loads the
 * boot scene and steps frames until the start menu, and from there works through controller, shop
 * and in(). The content folder is global state, so it is saved in SetUp and put back in TearDown.
 */
#pragma once
// A headless game around the level look: the game controller, the level loader, the shop
// controller with three items and the look applier in a boot scene, and a level scene with two
// shapes (one of the group, one idle) and a rope.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/scenery/SceneryFixture.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"

namespace scenery_test {

// SetUp only prepares assets; controller and shop stay null until the test calls boot.
class BootTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    // Must be read before the next line replaces it, as TearDown restores this value.
    contentBefore_ = eng::Files::contentFolder();
    eng::Files::setContentFolder(dataDir_ / "content");
    std::filesystem::create_directories(dataDir_ / "content" / "scenes");
    // Only the level needs a file, since the loader fetches it by name. The boot scene is handed
    // over as text, under the path given in the build list.
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir_ / "content" / "scenes" / "Level.json", LevelScene));
    world_->setBuildList({"scenes/Boot.json", "scenes/Level.json"});
    eng::Assets& assets = world_->assets();
    model = std::make_shared<GameModel>();
    assets.put("TestGameModel", model);
    assets.put("TestGlobals", std::make_shared<GlobalsModel>());
    assets.put("TestMorph", eng::Mesh::makeMorph("ballToDisc"));
    materialA = material("TestA", eng::Color(0.9f, 0.9f, 0.9f, 1));
    materialB = material("TestB", eng::Color(0.1f, 0.1f, 0.1f, 1));
    material("TestSleep", eng::Color(0.5f, 0.5f, 0.5f, 1));
    // Each type has one default item, already purchased, and one that is neither. With nothing
    // selected, red and gold are the look to expect; blue and green serve as the new choice.
    red = item("SkinRed", ItemType::Skin, true);
    red->SkinColorA = eng::Color(1, 0, 0, 1);
    red->SkinColorB = eng::Color(0.5f, 0, 0, 1);
    blue = item("SkinBlue", ItemType::Skin, false);
    blue->SkinColorA = eng::Color(0, 0, 1, 1);
    blue->SkinColorB = eng::Color(0, 0, 0.5f, 1);
    gold = item("RopeGold", ItemType::Rope, true);
    gold->RopeColor = eng::Color(1, 0.8f, 0, 1);
    gold->RopeWidth = 0.2f;
    green = item("RopeGreen", ItemType::Rope, false);
    green->RopeColor = eng::Color(0, 1, 0, 1);
    green->RopeWidth = 0.3f;
    inventory = std::make_shared<InventoryModel>();
    inventory->Items = {red, blue, gold, green};
    assets.put("TestInventory", inventory);
  }
  void TearDown() override {
    // The world goes first, while the content folder it was using is still set.
    world_.reset();
    eng::Files::setContentFolder(contentBefore_);
    SceneryTest::TearDown();
  }

  /// Loads the boot scene (with more objects when given) and runs until the level is up.
  void boot(const std::string& moreObjects = "") {
    // moreObjects is pasted straight after the last object, so it has to start with a comma, as in
    // ", {...}"; an empty string leaves the list as it is.
    std::string text = R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "gameModel": "TestGameModel", "globals": "TestGlobals"}]},
      {"name": "Loader", "components": [{"type": "HyperLoader", "Levels": [{"scene": "Level", "ix": 1, "cycle": true}]}]},
      {"name": "Shop", "components": [{"type": "ShopController", "Model": "TestInventory"}]},
      {"name": "Look", "components": [{"type": "ItemLookApplier"}]})" +
                       moreObjects + "]}";
    ASSERT_NE(world_->loadSceneFromText(text, "Boot", "scenes/Boot.json"), nullptr);
    controller = world_->find<GameController>();
    shop = world_->find<ShopController>();
    ASSERT_TRUE(controller && shop);
    runUntil(GameState::StartMenu);
  }
  // The state is checked before each frame, so this returns at once when the state already holds.
  // To wait for a reload that ends in the same state, wait for Loading first. The assertion on a
  // timeout leaves only this helper; the calling test goes on.
  void runUntil(GameState state, int maxFrames = 60) {
    for (int i = 0; i < maxFrames && model->State != state; ++i) frames(1);
    ASSERT_EQ(model->State, state);
  }
  /// The component on the named object of the active scene.
  template <class T>
  T* in(const std::string& name) {
    // The first object with the name decides: whatever get<T>() gives for it is returned. Only a
    // missing name adds a failure, and then the result is null, so callers check before use.
    for (eng::SceneObject* o : world_->activeScene()->allObjects())
      if (o->name() == name) return o->get<T>();
    ADD_FAILURE() << "no object named " << name << " in the active scene";
    return nullptr;
  }

  // The asset name and the table key are the same, so a test can tell by assetName() which
  // material a renderer shows.
  std::shared_ptr<eng::Material> material(const std::string& name, eng::Color color) {
    auto m = std::make_shared<eng::Material>("lit");
    m->setAssetName(name);
    m->setColor("_Color", color);
    world_->assets().put(name, m);
    return m;
  }
  std::shared_ptr<ItemModel> item(const std::string& id, ItemType type, bool isDefault) {
    auto i = std::make_shared<ItemModel>();
    i->setAssetName(id);
    i->Id = id;
    i->ItemName = id;
    i->Type = type;
    i->IsDefault = isDefault;
    // A default item counts as owned from the start; the others have to be bought or marked by the
    // test.
    i->IsPurchased = isDefault;
    world_->assets().put(id, i);
    return i;
  }

  // The two blend values differ so that each shape shows its own mix: with the red skin, red runs
  // from 1 to 0.5, giving 0.875 at 0.25 and 0.625 at 0.75. The rope starts white and 0.05 wide,
  // unlike either rope item, so a look that was not applied is noticed.
  static constexpr const char* LevelScene = R"({"objects": [
    {"name": "Lead", "components": [{"type": "RigidBody"}, {"type": "SphereCollider"},
      {"type": "BlendShape", "blending": 0.25, "playerAtStart": true, "materialSleep": "TestSleep",
       "materialA": "TestA", "materialB": "TestB", "massA": 1, "massB": 1}],
     "children": [{"name": "LeadMesh", "components": [{"type": "SkinnedMeshRenderer", "mesh": "TestMorph", "material": "TestA"}]}]},
    {"name": "Idle", "position": [3, 0, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"},
      {"type": "BlendShape", "blending": 0.75, "materialSleep": "TestSleep",
       "materialA": "TestA", "materialB": "TestB", "massA": 1, "massB": 1}],
     "children": [{"name": "IdleMesh", "components": [{"type": "SkinnedMeshRenderer", "mesh": "TestMorph", "material": "TestA"}]}]},
    {"name": "Rope", "components": [{"type": "LineRenderer", "width": 0.05, "color": "#FFFFFF"}, {"type": "Rope"}]}
  ]})";

  // Shared with the asset table, so a change made here is seen by the components that got the same
  // asset by name.
  std::shared_ptr<GameModel> model;
  std::shared_ptr<InventoryModel> inventory;
  std::shared_ptr<eng::Material> materialA, materialB;
  std::shared_ptr<ItemModel> red, blue, gold, green;
  // Owned by the world and found by boot; not to be used once TearDown has reset the world.
  GameController* controller = nullptr;
  ShopController* shop = nullptr;

 private:
  std::filesystem::path contentBefore_;
};

}  // namespace scenery_test
