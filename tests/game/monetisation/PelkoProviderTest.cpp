#include "game/monetisation/PelkoProvider.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/monetisation/Rewarded.h"
#include "sdk/quillex/Events.h"
#include "sdk/quillex/Quillex.h"
#include "support/EngineFixture.h"

namespace {
using quillex::Quillex;

class PelkoProviderTest : public test::EngineFixture {
 protected:
  // The SDK's events and bridge are global, so they are cleared here and again in TearDown to keep
  // handlers and settings from leaking between tests.
  void SetUp() override {
    EngineFixture::SetUp();
    registerMonetisationTypes();
    quillex::Events::clear();
    Quillex::Instance().bridge().reset();
    auto* o = world_->createObject("Ads");
    pelko = o->add<PelkoProvider>();
    // The object is inactive while Rewarded is added, so its period and provider are set before it
    // becomes active.
    o->setActive(false);
    ads = o->add<Rewarded>();
    ads->InterstitialPeriodSec = 0;
    ads->Provider = pelko;
    o->setActive(true);
    ads->RewardedShownEvent.subscribe(eng::ListenerKey::token(this), [this](bool s) { answers.push_back(s); });
    ads->InterstitialShownEvent.subscribe(eng::ListenerKey::token(this), [this] { ++interstitials; });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    quillex::Events::clear();
    Quillex::Instance().bridge().reset();
  }
  // Overrides the ad length with one second whatever the caller passed, so a played ad lasts about
  // 60 frames.
  void settings(quillex::QuillexSettings s) {
    s.adDurationSeconds = 1.0;
    Quillex::Instance().bridge().configure(std::move(s));
  }
  /// Shows a rewarded ad through the service and plays it until the SDK reports its end.
  void playRewarded() {
    ASSERT_TRUE(ads->IsRewardedAvailable());
    ads->ShowRewarded();
    ASSERT_TRUE(Quillex::Instance().isShowing());
    while (Quillex::Instance().isShowing()) frames(1);
  }
  /// Frames until the held close is reported (gives up after a second).
  int framesUntilAnswer() {
    for (int n = 1; n <= 60; ++n) {
      frames(1);
      if (!answers.empty()) return n;
    }
    // Falls below the lower bound the caller checks, so an answer that never comes fails the test
    // instead of looping forever.
    return -1;
  }

  PelkoProvider* pelko = nullptr;
  Rewarded* ads = nullptr;
  std::vector<bool> answers;
  int interstitials = 0;
};

TEST_F(PelkoProviderTest, WatchedAdReportsTrueThenFalseInEitherSdkOrder) {
  for (bool closedFirst : {false, true}) {
    SCOPED_TRACE(closedFirst ? "closed before rewarded" : "rewarded before closed");
    answers.clear();
    quillex::QuillexSettings s;
    s.closedBeforeRewarded = closedFirst;
    settings(s);
    playRewarded();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // 60 frames are about 1 s, twice the grace period, so a close still being held would show up
    // here.
    frames(60);  // nothing more comes after the grace period
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  }
}

TEST_F(PelkoProviderTest, SkippedAdReportsFalseOnceTheGracePeriodHasPassed) {
  quillex::QuillexSettings s;
  s.rewardedOutcome = quillex::RewardedOutcome::Skipped;
  settings(s);
  playRewarded();
  // The SDK has already closed the ad, but the provider is still waiting for a possible reward.
  EXPECT_TRUE(answers.empty());
  int n = framesUntilAnswer();
  // 0.5 s at 60 frames a second, give or take the frame the close arrived in.
  EXPECT_GE(n, 29);
  EXPECT_LE(n, 31);
  EXPECT_EQ(answers, std::vector<bool>{false});
  frames(60);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PelkoProviderTest, LateRewardWithinGraceIsPaidOnceAfterGraceIsIgnored) {
  settings({});
  ads->ShowRewarded();
  quillex::Events::onRewardedVideoAdClosedEvent().raise("DefaultRewardedVideo");
  // 20 frames are about 0.33 s, still inside the 0.5 s grace period, so the reward that follows
  // counts and settles the held close at once.
  frames(20);
  EXPECT_TRUE(answers.empty());
  quillex::Events::onRewardedVideoAdRewardedEvent().raise({"Reward", 1, "DefaultRewardedVideo"});
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  {
    // A repeated pair, then the SDK's own pair when the ad leaves the screen: none pays again.
    eng::LogCapture log;
    quillex::Events::onRewardedVideoAdRewardedEvent().raise({"Reward", 1, "DefaultRewardedVideo"});
    quillex::Events::onRewardedVideoAdClosedEvent().raise("DefaultRewardedVideo");
    while (Quillex::Instance().isShowing()) frames(1);
    frames(60);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // Four events arrived after the request was settled. The two warnings match the two late
    // rewards; the closes add none.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
  }

  // The next ad closes without reward; its reward only comes once the close has counted.
  answers.clear();
  Quillex::Instance().bridge().reset();
  ads->ShowRewarded();
  quillex::Events::onRewardedVideoAdClosedEvent().raise("DefaultRewardedVideo");
  // 40 frames are about 0.67 s, so the grace period is over and the close has been answered with
  // false. The reward after it only logs a warning.
  frames(40);
  EXPECT_EQ(answers, std::vector<bool>{false});
  eng::LogCapture log;
  quillex::Events::onRewardedVideoAdRewardedEvent().raise({"Reward", 1, "DefaultRewardedVideo"});
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

// A screen waits for one answer and asks again after a skipped ad: the new ad's answer is the one
// it gets, or a fully watched second ad would pay nothing.
TEST_F(PelkoProviderTest, ANewAdTakesOverTheHeldCloseOfTheLastOne) {
  settings({});
  ads->ShowRewarded();
  quillex::Events::onRewardedVideoAdClosedEvent().raise("DefaultRewardedVideo");
  Quillex::Instance().bridge().reset();  // the first ad is off screen
  ads->ShowRewarded();
  EXPECT_TRUE(answers.empty());
  while (Quillex::Instance().isShowing()) frames(1);
  frames(60);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  // A new ask the SDK refuses answers false once, for the held close and itself.
  answers.clear();
  ads->ShowRewarded();
  quillex::Events::onRewardedVideoAdClosedEvent().raise("DefaultRewardedVideo");
  quillex::QuillexSettings none;
  none.rewardedFill = quillex::AdFill::never();
  settings(none);
  ads->ShowRewarded();
  EXPECT_EQ(answers, std::vector<bool>{false});
  frames(60);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PelkoProviderTest, AnAdStandsStillWhileTheGameIsNotInFront) {
  // A phone stops an ad's video while the game is in the background: leaving must not earn the
  // reward, nor end the interstitial, nor count a skipped ad's held close.
  struct Case {
    const char* name;
    quillex::RewardedOutcome outcome;
    bool interstitial;
  };
  for (const Case& c : {Case{"rewarded, watched", quillex::RewardedOutcome::Watched, false},
                        Case{"rewarded, skipped", quillex::RewardedOutcome::Skipped, false}, Case{"interstitial", {}, true}}) {
    SCOPED_TRACE(c.name);
    answers.clear();
    interstitials = 0;
    Quillex::Instance().bridge().reset();
    quillex::QuillexSettings s;
    s.rewardedOutcome = c.outcome;
    settings(s);
    if (c.interstitial) ads->ShowInterstitial();
    else ads->ShowRewarded();
    ASSERT_TRUE(Quillex::Instance().isShowing());
    frames(20);
    world_->notifyFocus(false);
    frames(600);
    EXPECT_TRUE(Quillex::Instance().isShowing()) << "the ad played on while the game was away";
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(interstitials, 0);
    world_->notifyFocus(true);
    // The first frame back may come after all the time away (a page shown again).
    world_->runFrame(FrameTime, 10.0f);
    EXPECT_TRUE(Quillex::Instance().isShowing()) << "the first frame back played the rest of the ad";
    while (Quillex::Instance().isShowing()) frames(1);
    if (c.outcome == quillex::RewardedOutcome::Skipped) {
      // Away again while the close waits for a late reward: the wait stands still too.
      world_->notifyFocus(false);
      frames(120);
      EXPECT_TRUE(answers.empty());
      world_->notifyFocus(true);
      EXPECT_GE(framesUntilAnswer(), 25);
    }
    if (c.interstitial) EXPECT_EQ(interstitials, 1);
    else if (c.outcome == quillex::RewardedOutcome::Watched) EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    else EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

TEST_F(PelkoProviderTest, InterstitialClosedFinishesTheRequestOnce) {
  settings({});
  ads->ShowInterstitial();
  EXPECT_EQ(interstitials, 0);
  while (Quillex::Instance().isShowing()) frames(1);
  EXPECT_EQ(interstitials, 1);
  frames(60);
  EXPECT_EQ(interstitials, 1);
}

TEST_F(PelkoProviderTest, RefusedShowsStillAnswer) {
  quillex::QuillexSettings s;
  s.rewardedFill = quillex::AdFill::never();
  s.interstitialFill = quillex::AdFill::never();
  settings(s);
  pelko->ShowInterstitial();
  EXPECT_EQ(interstitials, 1);
  pelko->ShowRewarded();
  EXPECT_EQ(answers, std::vector<bool>{false});

  // Refused because an ad is on screen: that ad still pays when it is watched.
  answers.clear();
  settings({});
  pelko->ShowRewarded();
  pelko->ShowRewarded();
  EXPECT_EQ(answers, std::vector<bool>{false});
  while (Quillex::Instance().isShowing()) frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
}

TEST_F(PelkoProviderTest, AvailabilityIsWhatTheBridgeAnswersNow) {
  quillex::QuillexSettings s;
  s.rewardedFill = quillex::AdFill::everyNth(2);
  s.interstitialFill = quillex::AdFill::never();
  settings(s);
  // With a fill of every second request the first question gets no and the next gets yes, which
  // shows that the provider asks the bridge each time and keeps no earlier answer.
  EXPECT_FALSE(pelko->IsRewardedAvailable());
  EXPECT_TRUE(pelko->IsRewardedAvailable());
  EXPECT_FALSE(pelko->IsInterstitialAvailable());
  settings({});
  EXPECT_TRUE(pelko->IsInterstitialAvailable());
  EXPECT_TRUE(ads->IsInterstitialAvailable());
}

TEST_F(PelkoProviderTest, SubscribesOnceAndLeavesTheSdkWhenDestroyed) {
  pelko->Init();  // a second Init must not double the reports
  EXPECT_EQ(quillex::Events::onRewardedVideoAdRewardedEvent().handlerCount(), 1u);
  EXPECT_EQ(quillex::Events::onRewardedVideoAdClosedEvent().handlerCount(), 1u);
  EXPECT_EQ(quillex::Events::onInterstitialAdClosedEvent().handlerCount(), 1u);
  // The SDK's events outlive the component, so a handler left behind would be called on a
  // destroyed object.
  world_->destroyNow(&pelko->object());
  EXPECT_EQ(quillex::Events::onRewardedVideoAdRewardedEvent().handlerCount(), 0u);
  EXPECT_EQ(quillex::Events::onRewardedVideoAdClosedEvent().handlerCount(), 0u);
  EXPECT_EQ(quillex::Events::onInterstitialAdClosedEvent().handlerCount(), 0u);
}

}  // namespace
