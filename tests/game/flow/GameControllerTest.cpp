#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "game/devtools/TextReflect.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"
#include "game/monetisation/Rewarded.h"
#include "game/ui/ScreensFixture.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

namespace {

namespace fs = std::filesystem;

class GameControllerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameController::staticType();
    HyperLoader::staticType();
    // The scene refers to the model by this name, so it must be in the assets before boot().
    // Keeping the same pointer lets tests read the state directly.
    world_->assets().put("GameModel", game);
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // boot() runs.
  void save(const std::string& text) const { std::ofstream(dataDir() / "GameModel.save", std::ios::binary) << text; }
  void boot() {
    ASSERT_NE(world_->loadSceneFromText(R"({"objects": [
        {"name": "Game", "components": [{"type": "GameController", "gameModel": "GameModel"}]},
        {"name": "Loader", "components": [{"type": "HyperLoader", "Levels": [
          {"scene": "L1", "ix": 1, "cycle": true, "order": 0}, {"scene": "L2", "ix": 2, "cycle": true, "order": 1}]}]}]})",
                                        "Boot", "scenes/Boot.json"),
              nullptr);
    // Loading takes several frames, so this steps until the start menu is reached but gives up
    // after 60. A stuck game then fails the caller's State check instead of hanging the test.
    for (int i = 0; i < 60 && game->State != GameState::StartMenu; ++i) frames(1);
  }
  test::TempContent content;
  std::shared_ptr<GameModel> game = std::make_shared<GameModel>();
};

// A negative level in the save and a broken first level used to leave the game on the loading
// screen for ever; it must reach the start menu on the level after the broken one.
TEST_F(GameControllerTest, TheGameStartsOnTheNextLevelWhenTheSavedOneCannotLoad) {
  content.write("scenes/L1.json", "{\"objects\": [ nope");
  content.write("scenes/L2.json", R"({"objects": [{"name": "Level2"}]})");
  world_->setBuildList({"scenes/Boot.json", "scenes/L1.json", "scenes/L2.json"});
  // The level -3 is read as 0, whose scene L1 is broken, so level 1 is played from L2. Money in
  // the same save must survive the correction.
  save(R"({"Level":-3,"Money":10})");
  eng::LogCapture log;
  boot();
  EXPECT_EQ(game->State, GameState::StartMenu);
  EXPECT_EQ(game->Level, 1) << "winning goes on from the level that was played";
  EXPECT_EQ(game->Money, 10);
  EXPECT_TRUE(log.contains((dataDir() / "GameModel.save").string() + ": \"Level\" is -3, below 0; read as 0"));
  EXPECT_TRUE(log.contains("level 0 could not be loaded; level 1 is played instead"));

  // Winning from level 1 must give 2. Had the model kept the saved level, the win would count from
  // the wrong place.
  game->BeginGame();
  game->FinishLevel(true);
  EXPECT_EQ(game->Level, 2);
}

// A save naming the game state (written by hand or by another build) used to hold the game on the
// loading screen: the controller starts no load while the model says one is under way.
TEST_F(GameControllerTest, ASaveNamingTheGameStateStillStartsTheSavedLevel) {
  content.write("scenes/L1.json", R"({"objects": [{"name": "Level1"}]})");
  content.write("scenes/L2.json", R"({"objects": [{"name": "Level2"}]})");
  world_->setBuildList({"scenes/Boot.json", "scenes/L1.json", "scenes/L2.json"});
  save(R"({"State":"Loading","Level":1})");
  eng::LogCapture log;
  boot();
  EXPECT_EQ(game->State, GameState::StartMenu);
  EXPECT_EQ(game->Level, 1);
  EXPECT_TRUE(log.contains("\"State\" is not a saved value of GameModel; it is ignored"));
}

// The paths the screens and the console take through the controller, in the screens' game with an
// ad provider whose interstitials the test ends.
class GameControllerPathsTest : public test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    boot("[]");
    // Subscribed after boot, so the state changes of starting up are not counted.
    model->StateChangedEvent.subscribe(eng::ListenerKey::token(this), [this] { ++stateChanges; });
  }

  /// Ends a level and lets the ad service's first pacing period pass, so an interstitial may play.
  void endLevelWithAnInterstitialReady(bool victory) {
    finishLevel(victory);
    clock.advanceSeconds(60);
    provider->interstitialAvailable = true;
  }

  eng::ManualClock clock;
  int stateChanges = 0;
};

// One way to leave a finished level: the result it needs, the controller method to call, and the
// expected change in Level. levelAfter is added to the level before the end, so it is a difference
// and not a level number.
struct LevelEnd {
  const char* name;
  bool victory;
  void (GameController::*next)(bool);
  int32_t levelAfter;
};

const LevelEnd LevelEnds[] = {
    {"NextLevel", true, &GameController::NextLevel, 1},
    {"RestartLevel", false, &GameController::RestartLevel, 0},
};

TEST_F(GameControllerPathsTest, NextAndRestartLoadAtOnceWithoutAnInterstitial) {
  for (const LevelEnd& end : LevelEnds) {
    SCOPED_TRACE(end.name);
    // Read before the level ends, so the comparison covers the win and the load together: a
    // victory adds 1, a restart adds 0.
    int32_t before = model->Level;
    endLevelWithAnInterstitialReady(end.victory);
    (controller->*end.next)(false);
    EXPECT_EQ(model->State, GameState::Loading);
    // An interstitial is available at this point, so 0 shows that passing false skips it, not that
    // there was none to play.
    EXPECT_EQ(provider->pendingInterstitials, 0);
    runUntil(GameState::StartMenu);
    EXPECT_EQ(model->Level, before + end.levelAfter);
  }
}

TEST_F(GameControllerPathsTest, NextAndRestartWaitForTheInterstitialAndLoadOnceWhenItEnds) {
  auto* rewarded = find<Rewarded>();
  for (const LevelEnd& end : LevelEnds) {
    SCOPED_TRACE(end.name);
    int32_t before = model->Level;
    endLevelWithAnInterstitialReady(end.victory);
    // The end state differs between a win and a loss, so it is remembered here and compared after
    // the five frames of waiting.
    GameState ended = model->State;
    (controller->*end.next)(true);
    ASSERT_EQ(provider->pendingInterstitials, 1);
    frames(5);
    EXPECT_EQ(model->State, ended) << "the level must not load under a playing interstitial";
    // Ending the interstitial must start the load straight away, which is why Loading is expected
    // with no frame run in between.
    provider->finishInterstitial();
    EXPECT_EQ(model->State, GameState::Loading);
    runUntil(GameState::StartMenu);
    EXPECT_EQ(model->Level, before + end.levelAfter);
    // The handler went with the interstitial it waited for: a later one loads nothing.
    rewarded->InterstitialShownEvent.raise();
    EXPECT_EQ(model->State, GameState::StartMenu);
  }
}

// A label bound to the controller reaches the game state and the tuning through it by name.
TEST_F(GameControllerPathsTest, TheGameModelAndTheGlobalsAreReadableByName) {
  model->Level = 11;
  const eng::ObjectView self = controller->type().view(controller);
  EXPECT_EQ(eng::toText(TextReflect::GetDeepPropertyValue(self, "GameModel.DisplayLevel")), "12");
  EXPECT_EQ(TextReflect::GetDeepPropertyValue(self, "Globals.WinMul"), eng::Value(controller->Globals()->WinMul));
}

TEST_F(GameControllerPathsTest, TheShopButtonAndTheConsoleCommandOpenTheShopAlike) {
  for (void (GameController::*open)() : {&GameController::Shop, &GameController::GotoShop_Cmd}) {
    // Each round starts from the start menu, and the counter is cleared after that step so that
    // its own state change doesn't count. Opening the shop must then raise exactly one change by
    // either route.
    controller->StartMenu();
    stateChanges = 0;
    (controller->*open)();
    EXPECT_EQ(model->State, GameState::Shop);
    EXPECT_EQ(stateChanges, 1);
  }
}

// The console opens the shop anywhere; closed, it must not leave a start menu over a level that
// was played or has ended (the start menu named the next level while the won one lay under it).
TEST_F(GameControllerPathsTest, TheConsolesShopClosedAfterPlayLoadsTheLevelAfresh) {
  struct Case {
    const char* name;
    GameState reach;
    int32_t levelAfter;
  };
  const Case cases[] = {
      {"won", GameState::LevelCompleted, 1},
      {"lost", GameState::LevelFailed, 0},
      {"in play", GameState::Game, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t before = model->Level;
    if (c.reach == GameState::Game) controller->BeginGame();
    else finishLevel(c.reach == GameState::LevelCompleted);
    ASSERT_EQ(model->State, c.reach);
    controller->GotoShop_Cmd();
    ASSERT_EQ(model->State, GameState::Shop);
    controller->StartMenu();
    EXPECT_EQ(model->State, GameState::Loading);
    runUntil(GameState::StartMenu);
    EXPECT_EQ(model->Level, before + c.levelAfter);
  }
  // From the start menu the shop closes to the same start menu, with nothing loaded.
  controller->GotoShop_Cmd();
  controller->StartMenu();
  EXPECT_EQ(model->State, GameState::StartMenu);

  // A shop opened after a win and left by the next level's load (its interstitial ended under
  // it) is done with: the shop button's shop then closes to its start menu, nothing reloaded.
  finishLevel(true);
  controller->GotoShop_Cmd();
  controller->NextLevel(false);
  runUntil(GameState::StartMenu);
  controller->Shop();
  controller->StartMenu();
  EXPECT_EQ(model->State, GameState::StartMenu);
}

}  // namespace
