#include "game/flow/FlowTypes.h"
#include "game/flow/LevelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/GameCoreTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/PlayerController.h"
#include "support/EngineFixture.h"

namespace {

/// A level in play: the game controller with its model in state Game, a player whose group holds
/// `shapeCount` shapes that hang still in the air, and the level controller.
class LevelControllerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerPhysicsTypes();
    eng::registerRenderTypes();
    registerGameCoreTypes();
    registerFlowTypes();
    registerGameplayTypes();
    model = std::make_shared<GameModel>();
    model->setAssetName("GameModel");
    world_->assets().put("GameModel", model);
    world_->loadSceneFromText(
        R"({"objects": [{"name": "Game", "components": [{"type": "GameController", "gameModel": "GameModel"}]}]})", "Boot");
  }

  /// The player's group of `shapeCount` shapes at height 5, the player and the level controller.
  void makeLevel(int shapeCount, bool gravity) {
    for (int i = 0; i < shapeCount; ++i) {
      eng::SceneObject* o = world_->createObject("Shape " + std::to_string(i));
      o->setActive(false);
      o->setPosition({static_cast<float>(i) * 2, 5, 0});
      o->add<eng::RigidBody>()->setUseGravity(gravity);
      o->add<eng::SphereCollider>();
      o->add<eng::SkinnedMeshRenderer>()->mesh = eng::Mesh::makeMorph("ballToDisc");
      auto* s = o->add<BlendShape>();
      s->playerAtStart = true;
      s->massA = s->massB = 1;
      o->setActive(true);
      shapes.emplace_back(s);
    }
    player = world_->createObject("Player")->add<PlayerController>();
    level = world_->createObject("Level")->add<LevelController>();
  }

  /// The level comes up with the game in `state`; the group falls under gravity once let go.
  void bringUpLevel(int shapeCount, GameState state) {
    model->StartMenu();
    if (state == GameState::Shop) model->Shop();
    makeLevel(shapeCount, true);
    frames(1);
    log.clear();
  }

  void startLevel(int shapeCount) {
    makeLevel(shapeCount, false);
    model->BeginGame();
    // The test scene has no level loader; the controller's complaint about it is expected.
    frames(1);
    ASSERT_EQ(player->activeShapesCount(), shapeCount);
    ASSERT_EQ(model->State, GameState::Game);
    log.clear();
  }

  /// Finishes shape i as a platform does (its object goes at the end of the next frame).
  void finish(size_t i) { shapes[i]->OnFinish(); }
  /// Frames until the state leaves Game (at most `limit`); how many it took.
  int framesUntilLevelEnds(int limit) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (model->State != GameState::Game) return n;
    }
    return -1;
  }
  int linesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log.texts()) n += line == text;
    return n;
  }

  eng::LogCapture log;
  std::shared_ptr<GameModel> model;
  std::vector<eng::Ref<BlendShape>> shapes;
  PlayerController* player = nullptr;
  LevelController* level = nullptr;
};

constexpr int FramesPerSecond = 60;

TEST_F(LevelControllerTest, ALevelIsLostInTheFrameTheGroupEmptiesBeforeAnyFinish) {
  startLevel(2);
  frames(10);
  EXPECT_EQ(model->State, GameState::Game);
  world_->destroyNow(&shapes[0]->object());
  frames(1);
  EXPECT_EQ(model->State, GameState::Game) << "one shape left";
  world_->destroyNow(&shapes[1]->object());
  frames(1);
  EXPECT_EQ(model->State, GameState::LevelFailed);
  EXPECT_EQ(model->Level, 0);
  frames(5);
  EXPECT_EQ(model->State, GameState::LevelFailed) << "the repeated requests change nothing";
  EXPECT_FALSE(level->isLevelComplete());
}

TEST_F(LevelControllerTest, ASingleFinishWinsTwoSecondsLaterByTiming) {
  startLevel(2);
  finish(0);
  frames(1);
  EXPECT_TRUE(level->isLevelComplete());
  EXPECT_EQ(model->LevelMoney, 2) << "the victory routine adds 2 as it starts";
  EXPECT_EQ(model->Money, 2) << "and banks them";
  double started = eng::Time::gameTime();
  int n = framesUntilLevelEnds(3 * FramesPerSecond);
  EXPECT_EQ(model->State, GameState::LevelCompleted);
  EXPECT_NEAR(eng::Time::gameTime() - started, 2.0, 1.5 / FramesPerSecond) << n << " frames";
  EXPECT_EQ(linesWith("finish level. Timing"), 1);
  EXPECT_EQ(linesWith("finish level all shapes is fallen"), 0);
  EXPECT_EQ(model->Level, 1);
  EXPECT_EQ(model->LevelMoney, 2) << "the routine started once";
}

TEST_F(LevelControllerTest, TheLevelsCoinsShownAtTheEndAreTheCoinsBanked) {
  model->AddMoney(100);
  startLevel(2);
  GameController* game = world_->find<GameController>();
  game->AddLevelMoney(8);  // as a finish platform pays
  finish(0);
  ASSERT_GT(framesUntilLevelEnds(3 * FramesPerSecond), 0);
  ASSERT_EQ(model->State, GameState::LevelCompleted);
  // What the victory screen shows is LevelMoney × LevelMul.
  EXPECT_EQ(model->LevelMoney * model->LevelMul, 10);
  EXPECT_EQ(model->Money, 110);
  EXPECT_EQ(eng::Files::readText(dataDir() / "GameModel.save").value_or(""), R"({"Level":1,"Money":110})");
}

TEST_F(LevelControllerTest, EveryNewFinishBeforeACheckPutsTheVictoryTwoSecondsFurther) {
  startLevel(3);
  finish(0);
  frames(1);
  double started = eng::Time::gameTime();
  frames(FramesPerSecond);  // one second later a second shape finishes
  finish(1);
  // The check at 2 s sees it, waits a frame and two more seconds; the check at 4 s sees none.
  int n = framesUntilLevelEnds(5 * FramesPerSecond);
  ASSERT_GT(n, 0);
  EXPECT_NEAR(eng::Time::gameTime() - started, 4.0 + 1.0 / FramesPerSecond, 1.5 / FramesPerSecond);
  EXPECT_EQ(model->State, GameState::LevelCompleted);
  EXPECT_EQ(linesWith("finish level. Timing"), 1);
  EXPECT_EQ(model->LevelMoney, 2);
}

TEST_F(LevelControllerTest, AnEmptyGroupAtACheckWinsAtOnceWithAllShapesFallen) {
  startLevel(2);
  finish(0);
  frames(1);
  double started = eng::Time::gameTime();
  frames(FramesPerSecond);
  finish(1);  // the last member: the group is empty from the end of the next frame
  int n = framesUntilLevelEnds(3 * FramesPerSecond);
  ASSERT_GT(n, 0);
  // The 2 s check sees a new finish, waits one frame, then finds the group empty.
  EXPECT_NEAR(eng::Time::gameTime() - started, 2.0 + 1.0 / FramesPerSecond, 1.5 / FramesPerSecond);
  EXPECT_EQ(model->State, GameState::LevelCompleted);
  EXPECT_EQ(linesWith("finish level all shapes is fallen"), 1);
  EXPECT_EQ(linesWith("finish level. Timing"), 0);
}

TEST_F(LevelControllerTest, AGroupAlreadyEmptyWhenTheRoutineStartsWinsInThatFrame) {
  startLevel(1);
  finish(0);
  world_->destroyNow(&shapes[0]->object());
  frames(1);
  EXPECT_EQ(model->State, GameState::LevelCompleted) << "a finish counts before the empty group";
  EXPECT_EQ(linesWith("finish level all shapes is fallen"), 1);
}

TEST_F(LevelControllerTest, TheBlendValueIsMirroredUntilTheVictoryStartsThenHeldAtZero) {
  startLevel(2);
  player->blending = 0.7f;
  frames(1);
  EXPECT_FLOAT_EQ(model->shapeBlending(), 0.7f);
  finish(0);
  frames(1);
  EXPECT_FLOAT_EQ(model->shapeBlending(), 0);
  player->blending = 0.9f;
  frames(30);
  EXPECT_FLOAT_EQ(model->shapeBlending(), 0);
  // And no loss is reported once finishing has begun, even with the group gone.
  world_->destroyNow(&shapes[1]->object());
  frames(1);
  EXPECT_NE(model->State, GameState::LevelFailed);
}

TEST_F(LevelControllerTest, NothingHappensInTheLevelUntilTheGameBegins) {
  for (GameState waitingIn : {GameState::StartMenu, GameState::Shop}) {
    SCOPED_TRACE(static_cast<int>(waitingIn));
    shapes.clear();
    bringUpLevel(2, waitingIn);
    EXPECT_TRUE(player->isHeld());
    frames(5 * FramesPerSecond);
    EXPECT_NEAR(shapes[0]->object().position().y, 5, 1e-4f) << "the group stays where the level put it";
    // A finish before the game began starts no victory and pays nothing.
    finish(0);
    frames(3 * FramesPerSecond);
    EXPECT_FALSE(level->isLevelComplete());
    EXPECT_EQ(model->LevelMoney, 0);
    EXPECT_EQ(model->State, waitingIn);

    model->BeginGame();
    EXPECT_FALSE(player->isHeld()) << "let go inside the tap";
    frames(FramesPerSecond / 2);
    EXPECT_LT(shapes[1]->object().position().y, 4.5f) << "and falls once the game began";
    EXPECT_TRUE(level->isLevelComplete()) << "the earlier finish counts once the level plays";
    world_->destroyNow(&player->object());
    world_->destroyNow(&level->object());
    frames(1);
  }
}

TEST_F(LevelControllerTest, TheProgressFollowsTheGroupsFrontDownToTheFinish) {
  world_->createObject("Finish")->add<Finish>()->object().setPosition({0, -5, 0});
  startLevel(2);  // both at height 5
  int changes = 0;
  model->ProgressChangedEvent.subscribe(eng::ListenerKey::token(this), [&] { ++changes; });
  struct Step {
    float front, progress;
  };
  // The front is the lowest member; a group rising again keeps what it reached.
  for (Step step : {Step{0, 0.5f}, Step{4.999f, 0.5f}, Step{-2.5f, 0.75f}, Step{-2.55f, 0.75f}, Step{-9, 1}}) {
    shapes[0]->object().setPosition({0, step.front, 0});
    frames(1);
    EXPECT_NEAR(model->Progress, step.progress, 1e-4f) << "front at " << step.front;
  }
  EXPECT_EQ(changes, 3) << "a step under a hundredth raises nothing";
}

}  // namespace
