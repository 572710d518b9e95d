/*
 * Checks how HyperRewarded passes ad requests to the Rewarded service and what it reports to
 * analytics. Each test boots a scene, with or without the debug switch, makes a request through
 * the placements component and then plays the part of the ad SDK by calling the scripted
 * provider's OnRewardedShown or OnInterstitialShown. The answers travel back through the events of
 * Rewarded, and the reports end up in the recording analytics provider. A manual clock decides
 * when the interstitial period has passed.
 */
#include "game/flow/FlowTypes.h"
#include "game/monetisation/HyperRewarded.h"

#include <gtest/gtest.h>

#include "MonetisationSpies.h"
#include "engine/core/Assets.h"
#include "engine/core/LocalClock.h"
#include "engine/core/World.h"
#include "game/core/GameCoreTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/monetisation/Rewarded.h"
#include "support/EngineFixture.h"

namespace {
using Names = std::vector<std::string>;

/// The boot scene's ad and analytics objects, with the ad provider chosen by the test.
class HyperRewardedTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameCoreTypes();
    registerFlowTypes();
    registerMonetisationTypes();
    test::RecordingAnalyticsProvider::staticType();
    test::ScriptedAdProvider::staticType();
    model = std::make_shared<GameModel>();
    model->setAssetName("GameModel");
    world_->assets().put("GameModel", model);
    auto analyticsModel = std::make_shared<AnalyticsModel>();
    analyticsModel->setAssetName("AnalyticsModel");
    world_->assets().put("AnalyticsModel", analyticsModel);
  }
  // Must be called first in every test, since SetUp only registers types and assets and the
  // component pointers are null until the scene is loaded.
  void boot(bool debug) {
    std::string scene = R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "gameModel": "GameModel"}]},
      {"name": "Analytics", "id": "analytics", "components": [
        {"type": "RecordingAnalyticsProvider"},
        {"type": "Analytics", "Model": "AnalyticsModel", "ProviderBase": {"ref": "analytics"}}]},
      {"name": "Ads", "id": "ads", "components": [
        {"type": "ScriptedAdProvider"},
        {"type": "Rewarded", "Debug": DEBUG, "InterstitialPeriodSec": 45,
         "Provider": {"ref": "ads"}, "DebugProvider": {"ref": "debugAds"}},
        {"type": "HyperRewarded"}]},
      {"name": "DebugAds", "id": "debugAds", "components": [{"type": "AdProviderBase"}]}]})";
    // The search is case sensitive, so it finds the bare upper-case word and not the "Debug" key
    // before it. The replacement has no quotes because the field takes a JSON boolean.
    scene.replace(scene.find("DEBUG"), 5, debug ? "true" : "false");
    world_->loadSceneFromText(scene, "Boot");
    analytics = world_->find<test::RecordingAnalyticsProvider>();
    provider = world_->find<test::ScriptedAdProvider>();
    rewarded = world_->find<Rewarded>();
    placements = world_->find<HyperRewarded>();
    ASSERT_TRUE(analytics && provider && rewarded && placements);
    analytics->events.clear();
  }

  eng::ManualClock clock;
  std::shared_ptr<GameModel> model;
  test::RecordingAnalyticsProvider* analytics = nullptr;
  test::ScriptedAdProvider* provider = nullptr;
  Rewarded* rewarded = nullptr;
  HyperRewarded* placements = nullptr;
};

TEST_F(HyperRewardedTest, DebugRewardedPaysAtOnceAndIsReportedBeforeTheScreenHears) {
  boot(true);
  model->Level = 3;
  Names seenByScreen;
  // The listener takes its copy of the events while the answer is being delivered, which proves
  // the order: the report is already there when the screen hears. It unsubscribes on its first
  // call so that a later answer cannot overwrite the copy.
  rewarded->RewardedShownEvent.subscribe(eng::ListenerKey::token(this), [&](bool shown) {
    rewarded->RewardedShownEvent.unsubscribe(eng::ListenerKey::token(this));
    seenByScreen = analytics->names();
    EXPECT_TRUE(shown);
  });
  placements->ShowRewarded("Revive");
  EXPECT_EQ(seenByScreen, Names{"Rewarded:Revive:Triggered"});
  // The value sent with the event is the level, here 3.
  EXPECT_EQ(analytics->last("Rewarded:Revive:Triggered").value, 3.0f);
}

TEST_F(HyperRewardedTest, OnlyAnAvailableAdRecordsItsReasonAndOnlyARewardIsReported) {
  boot(false);
  std::vector<bool> answers;
  rewarded->RewardedShownEvent.subscribe(eng::ListenerKey::token(this), [&](bool s) { answers.push_back(s); });

  provider->rewardedAvailable = false;
  model->Level = 2;
  // With no ad available the provider is not asked to show one, no answer is raised, and "Skin"
  // must not turn up in a later report.
  placements->ShowRewarded("Skin");
  EXPECT_EQ(provider->rewardedShows, 0);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(analytics->events.empty());

  provider->rewardedAvailable = true;
  model->Level = 5;
  placements->ShowRewarded("Rope");
  EXPECT_EQ(provider->rewardedShows, 1);
  model->Level = 6;  // the report names the level of the request
  provider->OnRewardedShown(true);
  // A watched ad answers true and then false. Listeners get both, but only the true one leads to a
  // report.
  provider->OnRewardedShown(false);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(analytics->names(), Names{"Rewarded:Rope:Triggered"});
  EXPECT_EQ(analytics->events[0].value, 5.0f);

  placements->ShowRewarded("Unlock");
  provider->OnRewardedShown(false);  // ended without reward: nothing to report
  EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(HyperRewardedTest, EveryInterstitialRequestIsReportedWhetherOrNotOnePlays) {
  boot(false);
  int finished = 0;
  rewarded->InterstitialShownEvent.subscribe(eng::ListenerKey::token(this), [&] { ++finished; });
  model->Level = 8;
  // 50 s is past the 45 s period, so the first request plays an ad and finishes only when the
  // provider says so.
  clock.advanceSeconds(50);
  placements->ShowInterstitial();
  EXPECT_EQ(provider->interstitialShows, 1);
  EXPECT_EQ(finished, 0);
  provider->OnInterstitialShown();
  // Only 10 s later the period has not passed: the second request shows nothing and finishes at
  // once, which brings the count to 2. Both requests are reported, although one ad played.
  clock.advanceSeconds(10);
  placements->ShowInterstitial();
  EXPECT_EQ(provider->interstitialShows, 1);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(analytics->count("Interstitials:ShowSucceeded"), 2);
  EXPECT_EQ(analytics->last("Interstitials:ShowSucceeded").value, 8.0f);
}

TEST_F(HyperRewardedTest, LeavesTheAdServiceWhenDestroyed) {
  boot(false);
  size_t before = rewarded->RewardedShownEvent.listenerCount();
  // Destroys the component alone. Rewarded sits on the same object and must stay alive for its
  // listener count to be read.
  world_->destroyNow(placements);
  EXPECT_EQ(rewarded->RewardedShownEvent.listenerCount(), before - 1);
}

}  // namespace
