// The shipped game, in process and headless: a player who leaves the start menu (or the shop) for a
// long while finds the level exactly as it was, and the bot then plays it to a win.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/PlayerController.h"
#include "support/EngineFixture.h"

namespace {

// Plays the game inside the test process, one frame at a time, with durations given as frame
// counts: 30 seconds are 1800 frames. boot() writes a save, loads the first scene and steps to the
// start menu; from there a test taps buttons, idles or lets the bot play, then reads the game
// model, the shapes' positions or the sounds played. All helpers work on the fixture's one world,
// so boot() must come first.
constexpr int FramesPerSecond = 60;

class LevelWaitsTest : public test::EngineFixture {
 protected:
  // The bot and the UI system were built on the world, so they are released before it; the base
  // class cleans up last.
  void TearDown() override {
    bot_.reset();
    ui_.reset();
    world_.reset();
    eng::Screen::reset();
    EngineFixture::TearDown();
  }

  /// The program's own start, with the save saying which (zero-based) level comes next.
  void boot(int level) {
    // Written before any scene loads, so the game finds it when it starts. The level counts from
    // zero: boot(1) starts on the second level.
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / "GameModel.save", "{\"Level\":" + std::to_string(level) + "}"));
    eng::Random::seed(2);
    registerGameTypes();
    prepareWorld(*world_);
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({1080, 1920});
    ASSERT_TRUE(world_->loadBuildList((eng::Files::contentFolder() / "scenes/build.json").string()));
    ASSERT_TRUE(world_->loadScene(0));
    world_->notifyFocus(true);
    controller = world_->find<GameController>();
    ASSERT_TRUE(controller && controller->GameModel());
    runUntil(GameState::StartMenu);
  }
  GameState state() const { return controller->GameModel()->State; }
  // Steps no frame if the state is already reached, and by default gives up after 600. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void runUntil(GameState wanted, int seconds = 10) {
    for (int i = 0; i < seconds * FramesPerSecond && state() != wanted; ++i) frames(1);
    ASSERT_EQ(state(), wanted);
  }
  void tap(const std::string& buttonName) {
    for (eng::Button* b : world_->findAll<eng::Button>()) {
      // Several buttons may share a name, so inactive ones are passed over and the first live one
      // is tapped.
      if (b->object().name() != buttonName || !b->isActiveAndEnabled()) continue;
      tapAt(&b->object());
      return;
    }
    FAIL() << "no live button " << buttonName;
  }
  void idle(int seconds) {
    for (int i = 0; i < seconds * FramesPerSecond; ++i) {
      world_->input().beginFrame();
      frames(1);
    }
  }
  std::vector<eng::Vec3> groupPositions() {
    std::vector<eng::Vec3> at;
    auto* player = world_->find<PlayerController>();
    if (!player) {
      // ASSERT macros need a function returning void, so this one records the failure and returns
      // an empty list.
      ADD_FAILURE() << "no player in the level";
      return at;
    }
    for (const eng::Ref<BlendShape>& s : player->activeShapes()) at.push_back(s->object().position());
    return at;
  }
  // Shapes are compared by index, so the player must list them in the same order both times.
  void expectGroupAt(const std::vector<eng::Vec3>& before) {
    std::vector<eng::Vec3> after = groupPositions();
    // Has to be fatal, because the loop below indexes both lists up to the old size.
    ASSERT_EQ(after.size(), before.size()) << "the group lost or gained shapes in the menu";
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_LT(glm::length(after[i] - before[i]), 1e-3f) << "shape " << i << " moved in the menu";
  }
  /// The bot's own play from the start menu to the level's end.
  void botPlaysOneLevel() {
    AutoplayBot::Settings settings;
    settings.seed = 2;
    settings.levels = 1;
    settings.printLevelEnds = false;
    bot_ = std::make_unique<AutoplayBot>(*world_, settings);
    // Capped at 10800 frames so that a stuck level fails the test instead of hanging it. The bot's
    // two hooks must enclose each frame.
    for (int i = 0; i < 180 * FramesPerSecond && !bot_->finished(); ++i) {
      world_->input().beginFrame();
      bot_->beforeFrame();
      frames(1);
      bot_->afterFrame();
    }
    ASSERT_TRUE(bot_->finished()) << "the level never ended; state " << static_cast<int>(state());
    // Finishing isn't enough, since a level can also end in a loss.
    EXPECT_EQ(bot_->wins(), 1);
  }

  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<AutoplayBot> bot_;
  // Found in the world, not owned here; not to be used once TearDown has released the world.
  GameController* controller = nullptr;
};

TEST_F(LevelWaitsTest, HalfAMinuteInTheStartMenuLeavesTheGroupWhereTheLevelPutIt) {
  boot(1);
  std::vector<eng::Vec3> start = groupPositions();
  // Two empty lists would compare as equal, and the test would pass without checking a single
  // shape.
  ASSERT_FALSE(start.empty());
  idle(30);
  EXPECT_EQ(state(), GameState::StartMenu);
  expectGroupAt(start);
  botPlaysOneLevel();
}

TEST_F(LevelWaitsTest, TheShopAndBackLeaveTheGroupWhereTheLevelPutIt) {
  boot(1);
  std::vector<eng::Vec3> start = groupPositions();
  tap("ShopButton");
  ASSERT_EQ(state(), GameState::Shop);
  idle(15);
  tap("ShopCloseButton");
  ASSERT_EQ(state(), GameState::StartMenu);
  idle(15);
  expectGroupAt(start);
  botPlaysOneLevel();
}

TEST_F(LevelWaitsTest, AWonLevelSoundsItsBreaksFinishesCoinsAndVictory) {
  boot(1);
  botPlaysOneLevel();
  ASSERT_EQ(state(), GameState::LevelCompleted);
  // A multiset keeps repeats, which the comparison of finish and coin counts below needs.
  std::multiset<std::string> played;
  for (const auto& p : eng::AudioSystem::of(*world_).backend().played()) played.insert(p.clip);
  for (const char* sound : {"break", "finish", "coin"}) EXPECT_GT(played.count(sound), 0u) << sound;
  EXPECT_EQ(played.count("victory"), 1u);
  EXPECT_EQ(played.count("finish"), played.count("coin")) << "each paying platform finishes one shape";
  EXPECT_FLOAT_EQ(controller->GameModel()->Progress, 1) << "the bar filled on the way down";
}

TEST_F(LevelWaitsTest, EveryShippedLevelFillsTheProgressBarAsTheGroupFalls) {
  boot(0);
  const int levels = static_cast<int>(world_->buildList().size()) - 1;  // all but the boot scene
  // Keeps the loop from passing on a build list that has shrunk to a few levels or none.
  ASSERT_GE(levels, 15);
  for (int level = 0; level < levels; ++level) {
    // The game is booted only once, so from the second round on this also checks that the round
    // before moved the save on by exactly one level.
    ASSERT_EQ(controller->GameModel()->Level, level);
    tap("StartScreenPanel");
    ASSERT_EQ(state(), GameState::Game) << "level " << level + 1;
    // Nobody steers for these 300 frames, so the level may already be lost when they end; only
    // some progress is required.
    idle(5);
    EXPECT_GT(controller->GameModel()->Progress, 0) << "level " << level + 1 << " (" << static_cast<int>(state()) << ")";
    // On to the next level whatever became of this one in the untouched seconds.
    controller->WinLevel_Cmd();
    // A level lost while idle is left through Revive, any other through NextLevel. Both ways must
    // lead to the start menu with the next level set, or the following round fails.
    if (state() == GameState::LevelFailed) controller->Revive();
    else controller->NextLevel(false);
    runUntil(GameState::StartMenu);
  }
}

}  // namespace
