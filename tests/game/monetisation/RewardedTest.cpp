/*
 * Checks how Rewarded paces interstitials and relays rewarded ads, against a scripted provider
 * that counts what it is asked. Time comes from a manual clock, so period boundaries are hit to
 * the tick without waiting. Most tests go through makeService, which wires the pair and subscribes
 * the fixture's counters; they then move the clock, call the service and fire the provider's shown
 * methods by hand to play the end of an ad. The debug and no-provider tests build their own
 * objects, because the wiring itself is what they check.
 */
#include "game/monetisation/Rewarded.h"

#include <gtest/gtest.h>

#include "MonetisationSpies.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/MonetisationTypes.h"
#include "support/EngineFixture.h"

namespace {
constexpr int64_t SecondTicks = eng::LocalClock::TicksPerSecond;

class RewardedTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerMonetisationTypes();
    // The debug test's scene names this component by string, so its type is touched before any
    // scene is loaded.
    test::ScriptedAdProvider::staticType();
  }

  /// A Rewarded wired to a scripted provider, created at the clock's current time.
  Rewarded* makeService(int32_t period = 45) {
    auto* o = world_->createObject("Ads");
    provider = o->add<test::ScriptedAdProvider>();
    // Rewarded looks at its provider as soon as it is added to an active object, as the test
    // without a provider shows. Keeping the object inactive lets the period and Provider be in
    // place first.
    o->setActive(false);
    auto* r = o->add<Rewarded>();
    r->InterstitialPeriodSec = period;
    r->Provider = provider;
    o->setActive(true);
    r->InterstitialShownEvent.subscribe(eng::ListenerKey::token(this), [this] { ++interstitialDone; });
    r->RewardedShownEvent.subscribe(eng::ListenerKey::token(this), [this](bool s) { rewardedAnswers.push_back(s); });
    return r;
  }

  eng::ManualClock clock;
  test::ScriptedAdProvider* provider = nullptr;
  int interstitialDone = 0;
  std::vector<bool> rewardedAnswers;
};

TEST_F(RewardedTest, InterstitialsArePacedFromTheRequestByTheLocalClock) {
  // Read before the service is made. The manual clock stands still until a test moves it, so this
  // is also the moment the first period starts.
  int64_t start = clock.ticks();
  Rewarded* ads = makeService();
  EXPECT_EQ(provider->inits, 1);

  // Within the first period: finished at once, the provider is not even asked.
  ads->ShowInterstitial();
  EXPECT_EQ(interstitialDone, 1);
  // One tick short of 45 s. Together with the same time without the minus one below, it pins the
  // boundary: the period is over at exactly 45 s.
  clock.set(start + 45 * SecondTicks - 1);
  EXPECT_FALSE(ads->IsInterstitialAvailable());
  ads->ShowInterstitial();
  EXPECT_EQ(interstitialDone, 2);
  EXPECT_EQ(provider->interstitialQuestions, 0);
  EXPECT_EQ(provider->interstitialShows, 0);

  // At exactly nextInterstitialIn the request goes out; the event waits for the provider.
  clock.set(start + 45 * SecondTicks);
  ads->ShowInterstitial();
  EXPECT_EQ(provider->interstitialShows, 1);
  EXPECT_EQ(interstitialDone, 2);

  // Ten seconds later: answered at once; the clock runs from the request, not from the ad's end.
  clock.advanceSeconds(10);
  // Plays the end of the ad at 55 s; the service relays it, which takes the count from 2 to 3.
  provider->OnInterstitialShown();
  EXPECT_EQ(interstitialDone, 3);
  ads->ShowInterstitial();
  EXPECT_EQ(interstitialDone, 4);
  EXPECT_EQ(provider->interstitialShows, 1);
  // The request went out at 45 s, so the next is due at 45 + 45 = 90 s. Counted from the ad's end
  // at 55 s it would be due at 100 s, and this call would not reach the provider.
  clock.set(start + 90 * SecondTicks);
  ads->ShowInterstitial();
  EXPECT_EQ(provider->interstitialShows, 2);
}

TEST_F(RewardedTest, RefusedInterstitialFinishesAtOnceAndKeepsTheClock) {
  int64_t start = clock.ticks();
  Rewarded* ads = makeService(30);
  clock.set(start + 30 * SecondTicks);
  provider->interstitialAvailable = false;
  ads->ShowInterstitial();
  // A refusal still raises the event, so a caller that waits for it can go on.
  EXPECT_EQ(interstitialDone, 1);
  EXPECT_EQ(provider->interstitialShows, 0);
  provider->interstitialAvailable = true;
  ads->ShowInterstitial();  // the refusal did not restart the period
  EXPECT_EQ(provider->interstitialShows, 1);
}

TEST_F(RewardedTest, RewardedGoesStraightToTheProviderAndIsRelayed) {
  Rewarded* ads = makeService();
  provider->rewardedAvailable = false;
  EXPECT_FALSE(ads->IsRewardedAvailable());
  ads->ShowRewarded();  // no check of its own: callers ask first
  EXPECT_EQ(provider->rewardedShows, 1);
  provider->OnRewardedShown(true);
  provider->OnRewardedShown(false);
  EXPECT_EQ(rewardedAnswers, (std::vector<bool>{true, false}));
  EXPECT_EQ(provider->interstitialQuestions, 0);  // rewarded ads never touch the interstitial clock
}

TEST_F(RewardedTest, DebugUsesTheBaseProviderWiredInTheScene) {
  // The period is 0 so that pacing cannot hold back the interstitial, and Provider points at the
  // scripted one so that the switch to DebugProvider can be seen.
  const char* scene = R"({"objects": [
    {"name": "Ads", "id": "ads", "components": [
      {"type": "ScriptedAdProvider"},
      {"type": "Rewarded", "Debug": true, "InterstitialPeriodSec": 0,
       "Provider": {"ref": "ads"}, "DebugProvider": {"ref": "debug"}}]},
    {"name": "DebugAds", "id": "debug", "components": [{"type": "AdProviderBase"}]}]})";
  world_->loadSceneFromText(scene, "Boot");
  auto* ads = world_->find<Rewarded>();
  auto* scripted = world_->find<test::ScriptedAdProvider>();
  ASSERT_TRUE(ads && scripted);
  // With Debug set, the service has replaced its own Provider by the time the scene is loaded.
  ASSERT_EQ(ads->Provider.get(), ads->DebugProvider.get());
  EXPECT_EQ(ads->Provider->object().name(), "DebugAds");
  EXPECT_EQ(scripted->inits, 0);

  std::vector<bool> answers;
  int interstitials = 0;
  // The debug provider answers inside the Show call, so the listeners must be there before it.
  ads->RewardedShownEvent.subscribe(eng::ListenerKey::token(this), [&](bool s) { answers.push_back(s); });
  ads->InterstitialShownEvent.subscribe(eng::ListenerKey::token(this), [&] { ++interstitials; });
  ads->ShowRewarded();
  EXPECT_EQ(answers, std::vector<bool>{true});  // before ShowRewarded returned
  ads->ShowInterstitial();
  EXPECT_EQ(interstitials, 1);
  // The counters only go up from zero, so a zero sum means that none of the three was touched.
  EXPECT_EQ(scripted->rewardedShows + scripted->interstitialShows + scripted->interstitialQuestions, 0);
}

TEST_F(RewardedTest, WithoutProviderItSaysSoAndShowsNoAds) {
  eng::LogCapture log;
  auto* o = world_->createObject("Ads");
  auto* ads = o->add<Rewarded>();
  ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("'Ads'"));
  EXPECT_TRUE(log.contains("Provider is not set"));
  int done = 0;
  ads->InterstitialShownEvent.subscribe(eng::ListenerKey::token(this), [&] { ++done; });
  // Any period of up to an hour is now over, so for such a period the immediate finish below comes
  // from the missing provider and not from pacing.
  clock.advanceSeconds(3600);
  EXPECT_FALSE(ads->IsRewardedAvailable());
  ads->ShowRewarded();
  ads->ShowInterstitial();
  EXPECT_EQ(done, 1);
}

TEST_F(RewardedTest, LeavesTheProviderWhenDestroyed) {
  Rewarded* ads = makeService();
  EXPECT_EQ(provider->RewardedVideoAdShownEvent.listenerCount(), 1u);
  // Only the component goes; its object and the provider on it live on, so the provider's listener
  // lists can still be read. A listener left there would call into a destroyed service.
  world_->destroyNow(ads);
  EXPECT_EQ(provider->RewardedVideoAdShownEvent.listenerCount(), 0u);
  EXPECT_EQ(provider->InterstitialAdShownEvent.listenerCount(), 0u);
  provider->OnRewardedShown(true);  // nobody left to call
}

}  // namespace
