/*
 * Checks which analytics events a change of game state leads to. The fixture loads a small scene
 * from text in which HyperAnalytics is wired to the Analytics hub, and the hub to a recording
 * provider. A test changes the shared GameModel, either by setting the state and raising its event
 * or through BeginGame and FinishLevel, then compares the names the provider received. Progression
 * events read as status and name, so "2:Level 6" is a failed level 6, while design events appear
 * under their plain name.
 */
#include "game/flow/FlowTypes.h"
#include "game/monetisation/HyperAnalytics.h"

#include <gtest/gtest.h>

#include "MonetisationSpies.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "game/core/GameCoreTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/MonetisationTypes.h"
#include "support/EngineFixture.h"

namespace {
using Names = std::vector<std::string>;

class HyperAnalyticsTest : public test::EngineFixture {
 protected:
  // The types and both model assets must be in place before the scene text is loaded, because the
  // text refers to them by name. Events recorded during loading are dropped at the end, so tests
  // start from an empty list.
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameCoreTypes();
    registerFlowTypes();
    registerMonetisationTypes();
    test::RecordingAnalyticsProvider::staticType();
    model = std::make_shared<GameModel>();
    model->setAssetName("GameModel");
    world_->assets().put("GameModel", model);
    analyticsModel = std::make_shared<AnalyticsModel>();
    analyticsModel->setAssetName("AnalyticsModel");
    world_->assets().put("AnalyticsModel", analyticsModel);
    world_->loadSceneFromText(R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "gameModel": "GameModel"}]},
      {"name": "Analytics", "id": "analytics", "components": [
        {"type": "RecordingAnalyticsProvider"},
        {"type": "Analytics", "Model": "AnalyticsModel", "ProviderBase": {"ref": "analytics"}}]},
      {"name": "Hook", "components": [{"type": "HyperAnalytics", "Analytics": {"ref": "analytics"}}]}]})",
                              "Boot");
    provider = world_->find<test::RecordingAnalyticsProvider>();
    hook = world_->find<HyperAnalytics>();
    ASSERT_TRUE(provider && hook);
    provider->events.clear();
  }
  // Raises the event by hand without going through BeginGame or FinishLevel, so Level stays as the
  // test set it.
  void enter(GameState s) {
    model->State = s;
    model->StateChangedEvent.raise();
  }

  std::shared_ptr<GameModel> model;
  std::shared_ptr<AnalyticsModel> analyticsModel;
  test::RecordingAnalyticsProvider* provider = nullptr;
  HyperAnalytics* hook = nullptr;
};

TEST_F(HyperAnalyticsTest, EachStateReachesTheHubOnceOrNotAtAll) {
  struct Case {
    GameState state;
    Names expected;
  };
  const Case cases[] = {
      {GameState::TutorialStep1Started, {"Tutorial:1:Started"}},
      {GameState::TutorialStep1Completed, {"Tutorial:1:Completed"}},
      {GameState::TutorialStep1Failed, {"Tutorial:1:Failed"}},
      {GameState::TutorialStep2Started, {"Tutorial:2:Started"}},
      {GameState::TutorialStep2Completed, {"Tutorial:2:Completed"}},
      {GameState::TutorialStep2Failed, {"Tutorial:2:Failed"}},
      {GameState::Game, {"0:Level 6"}},  // the level is already started: progression only
      {GameState::LevelFailed, {"2:Level 6", "Levels:6:Failed"}},
      {GameState::LevelCompleted, {"1:Level 5", "Levels:5:Completed"}},
      {GameState::Loading, {}},
      {GameState::StartMenu, {}},
      {GameState::ItemUnlocked, {}},
      {GameState::Advertisement, {}},
      {GameState::Shop, {}},
      {GameState::Unknown, {}},
  };
  // With Level at 6 a failure is reported for level 6 but a completion for level 5, since Level
  // has already moved on when LevelCompleted is announced.
  model->Level = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::EnumNames<GameState>::names[static_cast<size_t>(c.state)]);
    provider->events.clear();
    // Set again for each case, so the result does not depend on what an earlier state did to the
    // flag.
    analyticsModel->CurrentLevelStarted = true;
    enter(c.state);
    EXPECT_EQ(provider->names(), c.expected);
  }
}

// Level stays 4 through the failure and becomes 5 on the win, yet the win is still reported as
// level 4. The retry sends a second "0:Level 4" but no second "Levels:4:Started".
TEST_F(HyperAnalyticsTest, FailRetryWinReportsTheSameLevelNumber) {
  model->Level = 4;
  model->BeginGame();
  model->FinishLevel(false);
  model->BeginGame();
  model->FinishLevel(true);
  EXPECT_EQ(model->Level, 5);
  EXPECT_EQ(provider->names(),
            (Names{"0:Level 4", "Levels:4:Started", "2:Level 4", "Levels:4:Failed", "0:Level 4", "1:Level 4", "Levels:4:Completed"}));
}

TEST_F(HyperAnalyticsTest, LeavesTheGameModelWhenDestroyed) {
  size_t before = model->StateChangedEvent.listenerCount();
  // The provider lives on another object and survives, so an empty event list afterwards shows
  // that the hook itself has stopped listening.
  world_->destroyNow(&hook->object());
  EXPECT_EQ(model->StateChangedEvent.listenerCount(), before - 1);
  enter(GameState::Game);
  EXPECT_TRUE(provider->events.empty());
}

}  // namespace
