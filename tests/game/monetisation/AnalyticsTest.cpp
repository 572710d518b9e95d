/*
 * Plays the analytics hub through launches, sessions, levels, ads and money flows, and checks
 * which events reach the provider and what the model saves. A test calls start() for each run of
 * the game, moves the manual clock, reports to the hub and may end the run with quit(). Runs share
 * one data folder, so the save file alone carries counters from one to the next. The providers
 * record events in memory and begin empty with each start.
 */
#include "game/monetisation/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "MonetisationSpies.h"
#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/SaveMeEx.h"
#include "game/monetisation/MonetisationTypes.h"
#include "support/EngineFixture.h"

namespace {
using test::RecordingAnalyticsProvider;
using Names = std::vector<std::string>;

/// Runs of the application against one data folder: each start builds a fresh world with the hub,
/// a fresh model asset and a recording provider, and gains focus as the platform does at start.
class AnalyticsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerMonetisationTypes();
    RecordingAnalyticsProvider::staticType();
  }

  // Invalidates the hub and provider pointers of the run before, because the old world is
  // destroyed first. Anything a test still needs from that run has to be read before this call.
  Analytics* start(bool debug = false) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    world_->createScene("Boot");
    auto* o = world_->createObject("Analytics");
    service = o->add<RecordingAnalyticsProvider>();
    debugProvider = world_->createObject("DebugAnalytics")->add<RecordingAnalyticsProvider>();
    // The hub is added while its object is inactive, so that its Model and both providers are set
    // before it initialises on activation.
    o->setActive(false);
    hub = o->add<Analytics>();
    hub->Debug = debug;
    hub->Model = std::make_shared<AnalyticsModel>();
    hub->Model->setAssetName("AnalyticsModel");
    hub->ProviderBase = service;
    hub->DebugProviderBase = debugProvider;
    o->setActive(true);
    // Gaining focus is what sends the session start event, so a started hub has already reported
    // one when this returns.
    world_->notifyFocus(true);
    return hub;
  }
  void quit() { world_->notifyQuit(); }
  std::string saveText() const { return eng::Files::readText(dataDir() / "AnalyticsModel.save").value_or("<none>"); }
  // Takes effect only if written before start(), which is when the hub loads its model.
  void writeSave(const std::string& text) { std::ofstream(dataDir() / "AnalyticsModel.save") << text; }

  eng::ManualClock clock;
  Analytics* hub = nullptr;
  RecordingAnalyticsProvider* service = nullptr;
  RecordingAnalyticsProvider* debugProvider = nullptr;
};

TEST_F(AnalyticsTest, FirstLaunchSessionsAndTheirNumbersAcrossRestarts) {
  int64_t launch = clock.ticks();
  start();
  EXPECT_EQ(service->initialized, 1);
  EXPECT_EQ(service->names(), (Names{"GameLaunched", "Session:0:Started"}));
  EXPECT_FALSE(service->events[0].value.has_value());
  // The first session has no earlier quit to measure from, so its offline minutes are 0.
  EXPECT_EQ(service->events[1].value, 0.0f);
  std::string t = std::to_string(launch);
  // NumSessions is still 0 here and is therefore absent from the text.
  EXPECT_EQ(saveText(), "{\"GameLauched\":true,\"GameLauchedTime\":" + t + ",\"SessionStartTime\":" + t + "}");

  clock.advanceSeconds(30);
  quit();
  EXPECT_EQ(service->last("Session:0:Played").value, 30.0f);
  // The count rises at quit, after the played event has used the old number, so both events of a
  // session carry the same one.
  EXPECT_EQ(hub->Model->NumSessions, 1);

  clock.advanceSeconds(5 * 60);
  start();
  EXPECT_EQ(service->names(), Names{"Session:1:Started"});  // no second launch event
  // Five minutes passed between the quit and this start; the value is in minutes, while the played
  // time above is in seconds.
  EXPECT_EQ(service->events[0].value, 5.0f);

  // Background and back is not a new session: the same number, minutes since the last quit.
  clock.advanceSeconds(60);
  world_->notifyFocus(false);
  world_->notifyFocus(true);
  EXPECT_EQ(service->count("Session:1:Started"), 2);
  // Losing focus doesn't count as quitting, so the time still runs from the quit: 5 + 1 = 6
  // minutes.
  EXPECT_EQ(service->events.back().value, 6.0f);
  EXPECT_EQ(hub->Model->NumSessions, 1);
}

TEST_F(AnalyticsTest, SessionEventsStopAtOneHundredQuits) {
  // With 99 quits stored, one more session is still reported, and its quit brings the count to the
  // limit of 100.
  writeSave("{\"GameLauched\":true,\"GameLauchedTime\":5,\"LastOnlineTime\":7,\"NumSessions\":99,\"SessionStartTime\":6}");
  start();
  quit();
  EXPECT_EQ(service->names(), (Names{"Session:99:Started", "Session:99:Played"}));
  EXPECT_EQ(hub->Model->NumSessions, 100);
  std::string atCap = saveText();

  clock.advanceSeconds(100);
  start();
  // Start and regained focus are both tried at the limit, as either would otherwise send a session
  // event.
  world_->notifyFocus(true);
  quit();
  EXPECT_TRUE(service->events.empty());
  EXPECT_EQ(hub->Model->NumSessions, 100);
  EXPECT_EQ(saveText(), atCap);  // neither SessionStartTime nor LastOnlineTime moves
}

TEST_F(AnalyticsTest, LevelTimeSumsEveryAttemptSinceTheFirstStart) {
  start();
  clock.advanceSeconds(100);
  // Drops the launch and session events so that the list compared below holds level events alone.
  service->events.clear();
  hub->LevelStarted(3);
  clock.advanceSeconds(10);
  hub->LevelFailed(3);
  hub->LevelStarted(3);
  clock.advanceSeconds(20);
  hub->LevelFailed(3);
  clock.advanceSeconds(500);  // time on the loss screen is not play time
  hub->LevelStarted(3);
  clock.advanceSeconds(30);
  hub->LevelCompleted(3);

  // The number before a progression name is its status: 0 for a start, 1 for a completion and 2
  // for a failure. Three attempts give three progression starts, but the design event
  // Levels:3:Started is sent for the first one only.
  EXPECT_EQ(service->names(), (Names{"0:Level 3", "Levels:3:Started", "2:Level 3", "Levels:3:Failed", "0:Level 3", "2:Level 3",
                                     "Levels:3:Failed", "0:Level 3", "1:Level 3", "Levels:3:Completed"}));
  EXPECT_EQ(service->last("Levels:3:Started").value, 100.0f);  // seconds since the first launch
  EXPECT_FALSE(service->last("Levels:3:Failed").value.has_value());
  // Attempts of 10, 20 and 30 seconds add up to 60; the 500 seconds between a failure and the next
  // start are left out.
  EXPECT_EQ(service->last("Levels:3:Completed").value, 60.0f);
  // Completion clears the flag and the total, which lets the next level send its own started event
  // and count from zero.
  EXPECT_FALSE(hub->Model->CurrentLevelStarted);
  EXPECT_EQ(hub->Model->CurrentLevelTotalPlaytime, 0.0);

  // The next level starts its own count.
  hub->LevelStarted(4);
  clock.advanceSeconds(5);
  hub->LevelCompleted(4);
  EXPECT_EQ(service->count("Levels:4:Started"), 1);
  EXPECT_EQ(service->last("Levels:4:Completed").value, 5.0f);
}

TEST_F(AnalyticsTest, FailedTimeSurvivesARestartAndCarriesOverAfterARevive) {
  start();
  hub->LevelStarted(4);
  clock.advanceSeconds(12);
  hub->LevelFailed(4);
  quit();

  // The fresh model gets the 12 seconds of the failed attempt back from the save file.
  start();
  hub->LevelStarted(4);  // a retry after the restart: the level counts as started already
  clock.advanceSeconds(7);
  hub->LevelFailed(4);
  hub->LevelStarted(5);  // revived: the game moved on without a completion
  clock.advanceSeconds(3);
  hub->LevelCompleted(5);
  // The recorder is new since the restart, so this covers the second run alone; the first run had
  // already reported level 4 as started.
  EXPECT_EQ(service->count("Levels:4:Started"), 0);
  EXPECT_EQ(service->count("Levels:5:Started"), 0);
  EXPECT_EQ(service->count("Level 5"), 2);  // its progression start and completion
  // Without a completion the total is never cleared, so level 5 inherits level 4's time: 12 + 7 +
  // 3 = 22 seconds.
  EXPECT_EQ(service->last("Levels:5:Completed").value, 22.0f);
}

TEST_F(AnalyticsTest, TutorialStepsReportTimeSinceFirstLaunchAndChangeNothing) {
  start();
  clock.advanceSeconds(40);
  std::string before = saveText();
  hub->TutorialStepStarted(1);
  hub->TutorialStepCompleted(1);
  hub->TutorialStepFailed(2);
  EXPECT_EQ(service->last("Tutorial:1:Started").value, 40.0f);
  EXPECT_EQ(service->last("Tutorial:1:Completed").value, 40.0f);
  // Failed steps carry no time, unlike started and completed ones.
  EXPECT_FALSE(service->last("Tutorial:2:Failed").value.has_value());
  EXPECT_EQ(saveText(), before);
}

TEST_F(AnalyticsTest, AdEventsAndTheOncePerInstallAndPerRunFlags) {
  start();
  service->events.clear();
  hub->InterstitialShowSucceeded(6);
  hub->RewardedTriggered("Revive", 6);
  hub->RewardedSuggested("Skin", -1);
  hub->BonusLevelStarted("Chest", 2);
  hub->RewardedVideoShown("Unlock", 7);
  // Both first-watch flags were set by the call before, so this and the two direct calls after it
  // send nothing. Eight calls thus leave six events, two of them from the first video.
  hub->RewardedVideoShown("Rope", 8);
  hub->FirstTakenRewardedEver("Skin", 9);
  hub->FirstTakenRewardedSession("Skin", 9);
  EXPECT_EQ(service->names(), (Names{"Interstitials:ShowSucceeded", "Rewarded:Revive:Triggered", "Rewarded:Skin:Suggested",
                                     "Bonus:Chest:Started", "Rewarded:FirstWatched:Unlock", "Rewarded:FirstWatchedSession:Unlock"}));
  EXPECT_EQ(service->events[0].value, 6.0f);
  // A level of -1 is sent on as given.
  EXPECT_EQ(service->events[2].value, -1.0f);
  EXPECT_EQ(service->events[5].value, 7.0f);

  // After a restart: the installation's first stays sent; the run's first comes once more.
  start();
  service->events.clear();
  hub->RewardedVideoShown("Rope", 8);
  hub->RewardedVideoShown("Rope", 9);
  // The flag for the installation comes back from the save file, while the one for the run lives
  // in the hub and begins unset again.
  EXPECT_EQ(service->names(), Names{"Rewarded:FirstWatchedSession:Rope"});
  EXPECT_TRUE(hub->Model->FirstTakenRewardedEver);
}

TEST_F(AnalyticsTest, MoneyFlowsBelowOneAreNotSent) {
  start();
  service->events.clear();
  for (int amount : {-5, 0, 1, 250}) {
    hub->AddMoney(amount, "Coins", "Reward", "Victory");
    hub->SpendMoney(amount, "Coins", "Rope", "random");
  }
  // Only 1 and 250 pass, each as one gain and one spend, in the order gain 1, spend 1, gain 250,
  // spend 250.
  ASSERT_EQ(service->events.size(), 4u);
  const auto& in = service->events[2];
  EXPECT_EQ(in.kind, "resource");
  EXPECT_EQ(in.status, static_cast<int>(ResourceFlowType::Source));
  EXPECT_EQ(in.amount, 250);
  EXPECT_EQ(in.name, "Coins");
  EXPECT_EQ(in.itemType, "Reward");
  EXPECT_EQ(in.itemId, "Victory");
  EXPECT_EQ(service->events[1].status, static_cast<int>(ResourceFlowType::Sink));
  EXPECT_EQ(service->events[1].amount, 1);
  EXPECT_EQ(service->events[3].itemType, "Rope");
}

TEST_F(AnalyticsTest, DebugSendsEverythingToTheDebugProviderOnly) {
  start(true);
  hub->LevelStarted(0);
  hub->RewardedTriggered("ExtraCoins", 0);
  quit();
  // The hub puts the debug provider in ProviderBase itself, so later events need no further check
  // of Debug.
  EXPECT_EQ(hub->ProviderBase.get(), debugProvider);
  EXPECT_EQ(debugProvider->initialized, 1);
  EXPECT_EQ(debugProvider->names(), (Names{"GameLaunched", "Session:0:Started", "0:Level 0", "Levels:0:Started",
                                           "Rewarded:ExtraCoins:Triggered", "Session:0:Played"}));
  EXPECT_EQ(service->initialized, 0);
  EXPECT_TRUE(service->events.empty());
}

TEST_F(AnalyticsTest, DamagedModelFileIsNamedKeptAsideAndTheGameGoesOn) {
  // Text cut off after the colon cannot be parsed as JSON.
  writeSave("{\"NumSessions\":");
  eng::LogCapture log;
  start();
  std::string path = (dataDir() / "AnalyticsModel.save").string();
  ASSERT_GE(log.count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains(path));
  EXPECT_EQ(eng::Files::readText(path + ".bad").value_or(""), "{\"NumSessions\":");
  // Nothing could be loaded, so the run behaves as a first launch and counts sessions from 0.
  EXPECT_EQ(service->names(), (Names{"GameLaunched", "Session:0:Started"}));
  EXPECT_NE(saveText().find("\"GameLauched\":true"), std::string::npos);
}

TEST_F(AnalyticsTest, MissingWiringIsReportedAndEventsAreDropped) {
  eng::LogCapture log;
  // Added to an active object, so the hub initialises before anything could be assigned to it.
  auto* hubOnly = world_->createObject("Hub")->add<Analytics>();
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("Analytics on 'Hub': Model is not set"));
  EXPECT_TRUE(log.contains("Analytics on 'Hub': ProviderBase is not set"));
  // With no provider to send to, these calls must still return normally.
  hubOnly->LevelStarted(1);
  hubOnly->LevelCompleted(1);
  // The stand-in model still keeps the counters in a file of the usual name.
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "AnalyticsModel.save"));
}

}  // namespace
