/*
 * Follows ads through the public SDK object, from the show call to the events the game sees.
 * Quillex::Instance() and Events outlive the single test, so the fixture resets both and logs the
 * events as text; comparing whole logs then checks order and count at once. Time passes only
 * through pump, and events are raised from there, not from the show calls.
 */
#include "sdk/quillex/Quillex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/quillex/Events.h"

namespace {
using namespace quillex;
using Log = std::vector<std::string>;

// Records every ad event as a short line, in the order the SDK raised them.
class QuillexTest : public ::testing::Test {
 protected:
  // Clearing comes before subscribing, or the fixture's own handlers would go too. The reset drops
  // the settings and any ad that is still playing.
  void SetUp() override {
    Events::clear();
    sdk().bridge().reset();
    Events::onRewardedVideoAdRewardedEvent().subscribe([this](const VideoAdReward& r) {
      log.push_back("rewarded:" + r.rewardName + ":" + std::to_string(r.rewardAmount) + ":" + r.placementName);
    });
    Events::onRewardedVideoAdClosedEvent().subscribe([this](const std::string& p) { log.push_back("closed:" + p); });
    Events::onInterstitialAdClosedEvent().subscribe([this] { log.push_back("interstitial-closed"); });
  }
  void TearDown() override {
    // The handlers capture this fixture, which is destroyed right after TearDown.
    Events::clear();
    sdk().bridge().reset();
  }
  static Quillex& sdk() { return Quillex::Instance(); }
  // Starts from default settings each time, so a second call doesn't build on the first; whatever
  // the lambda leaves alone is back at its default.
  static void configure(const std::function<void(QuillexSettings&)>& change) {
    QuillexSettings s;
    change(s);
    sdk().bridge().configure(s);
  }

  Log log;
};

TEST_F(QuillexTest, WatchedRewardedAdRaisesRewardedThenClosedWhenItEnds) {
  ASSERT_TRUE(sdk().IsRewardedVideoAdAvailable());
  ASSERT_TRUE(sdk().ShowRewardedVideoAd());
  EXPECT_TRUE(sdk().isShowing());
  ASSERT_TRUE(sdk().showing().has_value());
  EXPECT_EQ(sdk().showing()->kind, AdKind::Rewarded);

  // The default ad lasts three seconds: halfway nothing is raised, and the second 1.5 ends it.
  sdk().pump(1.5);
  EXPECT_TRUE(log.empty());
  sdk().pump(1.5);
  EXPECT_EQ(log, (Log{"rewarded:Reward:1:DefaultRewardedVideo", "closed:DefaultRewardedVideo"}));
  EXPECT_FALSE(sdk().isShowing());

  sdk().pump(10);
  EXPECT_EQ(log.size(), 2u) << "an ad reports its end once";
}

TEST_F(QuillexTest, RewardedEventOrderFollowsOutcomeAndOrderSetting) {
  struct Case {
    RewardedOutcome outcome;
    bool closedFirst;
    Log expected;
  };
  // The setting swaps the order only when there is a reward; a skipped ad raises closed alone,
  // whichever way it is set.
  const Case cases[] = {
      {RewardedOutcome::Watched, false, {"rewarded:Gems:5:revive", "closed:revive"}},
      {RewardedOutcome::Watched, true, {"closed:revive", "rewarded:Gems:5:revive"}},
      {RewardedOutcome::Skipped, false, {"closed:revive"}},
      {RewardedOutcome::Skipped, true, {"closed:revive"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "skipped=" << (c.outcome == RewardedOutcome::Skipped) << " closedFirst=" << c.closedFirst);
    configure([&](QuillexSettings& s) {
      s.rewardedOutcome = c.outcome;
      s.closedBeforeRewarded = c.closedFirst;
      s.rewardName = "Gems";
      s.rewardAmount = 5;
    });
    log.clear();
    ASSERT_TRUE(sdk().ShowRewardedVideoAd("revive"));
    sdk().pump(3);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(QuillexTest, OutcomeHookDecidesEachAdAsItEnds) {
  std::vector<std::uint64_t> asked;
  configure([&](QuillexSettings& s) {
    s.rewardedOutcome = RewardedOutcome::Watched;
    // The hook wins over rewardedOutcome, which says Watched here: ad 2 is skipped, so p1 logs
    // closed with no reward. Numbers must start at 1 even if earlier tests have shown ads on the
    // same SDK object.
    s.rewardedOutcomeHook = [&](const PlayingAd& ad) {
      asked.push_back(ad.number);
      return ad.number == 2 ? RewardedOutcome::Skipped : RewardedOutcome::Watched;
    };
  });
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sdk().ShowRewardedVideoAd("p" + std::to_string(i)));
    EXPECT_TRUE(asked.size() == static_cast<size_t>(i)) << "decided at the end, not at the show call";
    sdk().pump(3);
  }
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(log, (Log{"rewarded:Reward:1:p0", "closed:p0", "closed:p1", "rewarded:Reward:1:p2", "closed:p2"}));
}

TEST_F(QuillexTest, InterstitialRaisesClosedOnce) {
  ASSERT_TRUE(sdk().IsInterstitialAvailable());
  ASSERT_TRUE(sdk().ShowInsterstitial());
  EXPECT_EQ(sdk().showing()->kind, AdKind::Interstitial);
  EXPECT_EQ(sdk().showing()->placementName, "DefaultInterstitial");
  sdk().pump(2.5);
  EXPECT_TRUE(log.empty());
  sdk().pump(0.5);
  sdk().pump(30);
  EXPECT_EQ(log, (Log{"interstitial-closed"}));
}

TEST_F(QuillexTest, UnavailableAdsShowNothingAndRaiseNothing) {
  configure([](QuillexSettings& s) {
    s.rewardedFill = AdFill::never();
    s.interstitialFill = AdFill::never();
  });
  EXPECT_FALSE(sdk().IsRewardedVideoAdAvailable());
  EXPECT_FALSE(sdk().IsInterstitialAvailable());
  EXPECT_FALSE(sdk().ShowRewardedVideoAd());
  EXPECT_FALSE(sdk().ShowInsterstitial());
  EXPECT_FALSE(sdk().isShowing());
  for (int i = 0; i < 100; ++i) sdk().pump(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(QuillexTest, EventsComeOnlyFromPumpEvenForZeroLengthAds) {
  configure([](QuillexSettings& s) { s.adDurationSeconds = 0; });
  ASSERT_TRUE(sdk().ShowRewardedVideoAd());
  EXPECT_TRUE(log.empty());
  // Zero seconds are enough to end an ad of zero length, but it still takes a pump.
  sdk().pump(0);
  EXPECT_EQ(log, (Log{"rewarded:Reward:1:DefaultRewardedVideo", "closed:DefaultRewardedVideo"}));

  log.clear();
  ASSERT_TRUE(sdk().ShowInsterstitial());
  EXPECT_TRUE(log.empty());
  sdk().pump(0);
  EXPECT_EQ(log, (Log{"interstitial-closed"}));
}

TEST_F(QuillexTest, HandlerMayShowTheNextAdWhichEndsInALaterPump) {
  // The game's usual flow: a rewarded ad closes, then it asks for an interstitial at once.
  Events::onRewardedVideoAdClosedEvent().subscribe([](const std::string&) {
    // This handler runs after the fixture's, which was subscribed first, so closed is already
    // logged. The new interstitial stays at 0 elapsed seconds despite the nested pump(100), and
    // the outer pump(3) spends no time on it either; it needs a later pump of its own.
    EXPECT_FALSE(sdk().isShowing()) << "the ended ad has left the screen";
    EXPECT_TRUE(sdk().ShowInsterstitial());
    sdk().pump(100);  // a nested pump must not end the new ad inside this callback
  });
  ASSERT_TRUE(sdk().ShowRewardedVideoAd());
  sdk().pump(3);
  EXPECT_EQ(log, (Log{"rewarded:Reward:1:DefaultRewardedVideo", "closed:DefaultRewardedVideo"}));
  ASSERT_TRUE(sdk().isShowing());
  EXPECT_EQ(sdk().showing()->kind, AdKind::Interstitial);
  EXPECT_DOUBLE_EQ(sdk().showing()->elapsedSeconds, 0.0);

  sdk().pump(3);
  EXPECT_EQ(log.back(), "interstitial-closed");
}

}  // namespace
