#pragma once
// A headless game around the screens: the real game controller, level loader and ad service in a
// boot scene, a one-room level scene, and an ad provider whose answers the test gives.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/core/HapticType.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/monetisation/HeldAdProvider.h"
#include "game/monetisation/Rewarded.h"
#include "game/ui/UiViewTypes.h"
#include "support/EngineFixture.h"

namespace test {

class ScreensFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameTypes();
    registerUiViewTypes();
    HeldAdProvider::staticType();
    contentBefore_ = eng::Files::contentFolder();
    eng::Files::setContentFolder(dataDir_ / "content");
    std::filesystem::create_directories(dataDir_ / "content" / "scenes");
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir_ / "content" / "scenes" / "Level.json", R"({"objects": [{"name": "Room"}]})"));
    world_->setBuildList({"scenes/Boot.json", "scenes/Level.json"});
    model = std::make_shared<GameModel>();
    globals = std::make_shared<GlobalsModel>();
    world_->assets().put("TestGameModel", model);
    world_->assets().put("TestGlobals", globals);
    auto click = std::make_shared<eng::AudioClip>();
    world_->assets().put("TestClick", click);
    for (int i = 0; i < 3; ++i) world_->assets().put("TestWorld" + std::to_string(i), std::make_shared<eng::Sprite>());
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({1080, 1920});
  }
  void TearDown() override {
    ui_.reset();
    world_.reset();
    eng::Screen::reset();
    eng::Files::setContentFolder(contentBefore_);
    EngineFixture::TearDown();
  }

  /// The boot scene: the game's services, then the canvas children given (a JSON list of objects)
  /// and any more root objects (a JSON tail starting with a comma). levels is the loader's level
  /// list (JSON); the loaded level is the model's Level (0 unless a save file says otherwise).
  void boot(const std::string& canvasChildren, const std::string& levels = DefaultLevels, const std::string& moreObjects = "") {
    bootObjects(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "HyperUI"}], "children": )" + canvasChildren + "}" +
                    moreObjects,
                levels);
  }
  /// The services and then the root objects given (JSON objects separated by commas).
  void bootObjects(const std::string& objects, const std::string& levels = DefaultLevels) {
    std::string text = R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "gameModel": "TestGameModel", "globals": "TestGlobals"}]},
      {"name": "Loader", "components": [{"type": "HyperLoader", "Levels": )" +
                       levels + R"(,
        "WorldIcons": ["TestWorld0", "TestWorld1", "TestWorld2"]}]},
      {"name": "Ads", "id": "ads", "components": [{"type": "HeldAdProvider"},
        {"type": "Rewarded", "Provider": {"ref": "ads", "component": "HeldAdProvider"}}, {"type": "HyperRewarded"}]},
      {"name": "Core", "components": [{"type": "AudioSource", "clip": "TestClick"}, {"type": "HyperCore"}]},
      )" + objects + R"(
    ]})";
    ASSERT_NE(world_->loadSceneFromText(text, "Boot", "scenes/Boot.json"), nullptr);
    provider = find<HeldAdProvider>();
    controller = find<GameController>();
    ASSERT_TRUE(provider && controller);
    runUntil(GameState::StartMenu);
  }
  static constexpr const char* DefaultLevels = R"([{"scene": "Level", "ix": 1, "cycle": true}])";

  /// Frames until the model reaches the state (a level load takes a handful).
  void runUntil(GameState state, int maxFrames = 60) {
    for (int i = 0; i < maxFrames && model->State != state; ++i) frames(1);
    ASSERT_EQ(model->State, state);
  }
  /// Plays into the level and ends it.
  void finishLevel(bool victory) {
    controller->BeginGame();
    controller->FinishLevel(victory);
  }

  /// A tap at the centre of the named object's rectangle, as a finger would give it.
  void tap(const std::string& name) { tapAt(object(name)); }

  /// Haptic patterns played so far.
  std::vector<int> haptics() const { return world_->haptics().played(); }
  static int success() { return static_cast<int>(HapticType::Success); }
  size_t clicks() const { return eng::AudioSystem::of(*world_).backend().played().size(); }

  eng::LogCapture log;
  std::shared_ptr<GameModel> model;
  std::shared_ptr<GlobalsModel> globals;
  HeldAdProvider* provider = nullptr;
  GameController* controller = nullptr;
  std::unique_ptr<eng::UiSystem> ui_;

 private:
  std::filesystem::path contentBefore_;
};

}  // namespace test
