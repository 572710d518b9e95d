/*
 * Drives the simulated ad bridge directly: asking for an ad, showing it, and pumping time until it
 * ends. Asking and showing both count as requests to the fill rule, which decides whether an ad
 * gets loaded; a loaded ad stays until it is shown. While one plays, nothing else can be
 * requested, and pump moves it to its end, where the closed event is raised. The fixture counts
 * those events.
 */
#include "sdk/quillex/QuillexBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sdk/quillex/Events.h"

namespace {
using namespace quillex;

// Events are shared by the whole process and the handlers hold this fixture, so they are cleared
// before and after each test; left behind, they would write to a destroyed object.
class QuillexBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events::clear();
    Events::onRewardedVideoAdClosedEvent().subscribe([this](const std::string&) { ++rewardedClosed; });
    Events::onInterstitialAdClosedEvent().subscribe([this] { ++interstitialClosed; });
  }
  void TearDown() override { Events::clear(); }

  static QuillexSettings withFill(AdFill rewarded, AdFill interstitial = AdFill::always()) {
    QuillexSettings s;
    s.rewardedFill = rewarded;
    s.interstitialFill = interstitial;
    return s;
  }

  int rewardedClosed = 0;
  int interstitialClosed = 0;
};

TEST_F(QuillexBridgeTest, FillModesAnswerRequestsWhileNothingIsLoaded) {
  struct Case {
    const char* name;
    AdFill fill;
    std::vector<bool> answers;  // six questions in a row, no show in between
  };
  // everyNth(1) answers like always, and an N of zero answers like never.
  const Case cases[] = {
      {"always", AdFill::always(), {true, true, true, true, true, true}},
      {"never", AdFill::never(), {false, false, false, false, false, false}},
      {"every 1st", AdFill::everyNth(1), {true, true, true, true, true, true}},
      // A filled request loads an ad; it stays available until shown.
      {"every 3rd", AdFill::everyNth(3), {false, false, true, true, true, true}},
      {"every 0th", AdFill::everyNth(0), {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuillexBridge bridge(withFill(c.fill));
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(bridge.IsRewardedVideoAdAvailable());
    EXPECT_EQ(answers, c.answers);
  }
}

TEST_F(QuillexBridgeTest, EveryNthFillCountsQuestionsAndShowsAfterEachShownAd) {
  QuillexBridge bridge(withFill(AdFill::everyNth(3)));
  EXPECT_FALSE(bridge.IsRewardedVideoAdAvailable());
  EXPECT_FALSE(bridge.showRewarded(std::nullopt)) << "a show without a loaded ad is a request too";
  ASSERT_TRUE(bridge.showRewarded(std::nullopt)) << "third request is filled";
  bridge.pump(3);
  EXPECT_EQ(rewardedClosed, 1);

  // The shown ad is used up, so filling starts over: two requests get nothing, the third loads an
  // ad, and the fourth finds it still there.
  std::vector<bool> answers;
  for (int i = 0; i < 4; ++i) answers.push_back(bridge.IsRewardedVideoAdAvailable());
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true}));
}

TEST_F(QuillexBridgeTest, FormatsAreFilledIndependently) {
  QuillexBridge bridge(withFill(AdFill::everyNth(2), AdFill::everyNth(2)));
  EXPECT_FALSE(bridge.IsInterstitialAvailable());
  EXPECT_FALSE(bridge.IsRewardedVideoAdAvailable()) << "interstitial requests do not count for rewarded";
  EXPECT_TRUE(bridge.IsInterstitialAvailable());
  EXPECT_TRUE(bridge.IsRewardedVideoAdAvailable());
}

TEST_F(QuillexBridgeTest, OneAdAtATimeAndBusyQuestionsAreNoRequests) {
  QuillexBridge bridge(withFill(AdFill::always(), AdFill::everyNth(2)));
  ASSERT_TRUE(bridge.showRewarded(std::nullopt));
  // Had these questions counted, the second would have loaded an interstitial, and the first
  // question after the ad would be answered with yes.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(bridge.IsRewardedVideoAdAvailable());
    EXPECT_FALSE(bridge.IsInterstitialAvailable());
  }
  EXPECT_FALSE(bridge.showRewarded(std::nullopt));
  EXPECT_FALSE(bridge.showInterstitial(std::nullopt));
  bridge.pump(3);
  EXPECT_EQ(rewardedClosed, 1);
  EXPECT_EQ(interstitialClosed, 0) << "a refused show never reports";
  // The questions asked while the screen was busy did not advance the every-2nd count.
  EXPECT_FALSE(bridge.IsInterstitialAvailable());
  EXPECT_TRUE(bridge.IsInterstitialAvailable());
}

TEST_F(QuillexBridgeTest, AdEndsOnTheFrameItsDurationIsReached) {
  QuillexSettings s;
  s.adDurationSeconds = 3.0;
  QuillexBridge bridge(s);
  ASSERT_TRUE(bridge.showInterstitial(std::string("level-end")));
  EXPECT_EQ(bridge.showing()->placementName, "level-end");
  EXPECT_DOUBLE_EQ(bridge.showing()->remainingSeconds(), 3.0);

  int frames = 0;
  // The limit of 1000 frames turns an ad that never ends into a failure instead of a hang.
  while (bridge.isShowing() && frames < 1000) {
    bridge.pump(1.0 / 60.0);
    ++frames;
    if (frames == 90) {
      EXPECT_NEAR(bridge.showing()->remainingSeconds(), 1.5, 1e-9);
    }
  }
  // Summed 1/60 s frames fall a hair short of 3 s; the ad must still end on frame 180, not 181.
  EXPECT_EQ(frames, 180);
  EXPECT_EQ(interstitialClosed, 1);
}

TEST_F(QuillexBridgeTest, NonsenseFrameTimesDoNotAdvanceTheAd) {
  QuillexBridge bridge;
  ASSERT_TRUE(bridge.showRewarded(std::nullopt));
  // Added to the elapsed time, -5 would lengthen the ad, infinity would end it at once, and NaN
  // would stick, as any sum with NaN is NaN again.
  bridge.pump(-5);
  bridge.pump(std::nan(""));
  bridge.pump(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(bridge.isShowing());
  EXPECT_DOUBLE_EQ(bridge.showing()->elapsedSeconds, 0.0);
  bridge.pump(3);
  EXPECT_FALSE(bridge.isShowing());
}

TEST_F(QuillexBridgeTest, ResetForgetsThePlayingAdWithoutEvents) {
  QuillexBridge bridge(withFill(AdFill::everyNth(2)));
  // This question is request one and the show is request two, which every-2nd fills. If reset kept
  // that rule, the next question would get a no, so the yes at the end proves that the default is
  // back.
  ASSERT_FALSE(bridge.IsRewardedVideoAdAvailable());
  ASSERT_TRUE(bridge.showRewarded(std::nullopt));
  bridge.reset();
  EXPECT_FALSE(bridge.isShowing());
  bridge.pump(10);
  EXPECT_EQ(rewardedClosed, 0);
  EXPECT_TRUE(bridge.IsRewardedVideoAdAvailable()) << "back to the default fill";
}

}  // namespace
