/*
 * Stands between the game and one ad provider, whose "ad ended" reports it raises again as its own
 * events. onCreated picks the provider, starts it and subscribes; requests then go straight
 * through, except that interstitials must also wait for nextInterstitialIn. An interstitial that
 * cannot go out is answered on the spot, while a rewarded request without a provider gets no
 * answer.
 */
#include "game/monetisation/Rewarded.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "game/devtools/AssertAttribute.h"

const eng::TypeInfo& Rewarded::staticType() {
  static const eng::TypeInfo& t = eng::describe<Rewarded>("Rewarded")
                                      .base<eng::Component>()
                                      .field<&Rewarded::Debug>(AssertAttribute(AssertionConditionType::False))
                                      .field<&Rewarded::InterstitialPeriodSec>()
                                      .hidden<&Rewarded::nextInterstitialIn>()
                                      .field<&Rewarded::Provider>()
                                      .field<&Rewarded::DebugProvider>()
                                      .done();
  return t;
}

void Rewarded::onCreated() {
  // Overwrites Provider itself, so every later call goes to the debug one; if that is not set
  // there are no ads, even with a Provider in the scene.
  if (Debug) Provider = DebugProvider;
  if (AdProviderBase* p = Provider.get()) {
    p->Init();
    p->RewardedVideoAdShownEvent.subscribe(this, &Rewarded::ProviderOnRewardedVideoAdShownEvent);
    p->InterstitialAdShownEvent.subscribe(this, &Rewarded::ProviderOnInterstitialAdShownEvent);
    subscribed_ = Provider;
  } else {
    // A scene without a provider still plays: no ads, and interstitial requests finish at once.
    eng::Log::errorf("Rewarded on '{}': {} is not set; no ads will be shown", object().name(), Debug ? "DebugProvider" : "Provider");
  }
  // The first interstitial also waits a full period after creation. Widening to int64_t first
  // keeps the product out of 32-bit arithmetic.
  nextInterstitialIn = eng::LocalClock::nowTicks() + int64_t{InterstitialPeriodSec} * eng::LocalClock::TicksPerSecond;
}

void Rewarded::onDestroyed() {
  if (AdProviderBase* p = subscribed_.get()) {
    p->RewardedVideoAdShownEvent.unsubscribe(this, &Rewarded::ProviderOnRewardedVideoAdShownEvent);
    p->InterstitialAdShownEvent.unsubscribe(this, &Rewarded::ProviderOnInterstitialAdShownEvent);
  }
}

void Rewarded::ShowBanner() {
  if (AdProviderBase* p = Provider.get()) p->ShowBanner();
}

void Rewarded::ShowRewarded() {
  if (AdProviderBase* p = Provider.get()) p->ShowRewarded();
}

void Rewarded::ShowInterstitial() {
  // The event is raised inside this call, so a caller must subscribe before asking. The period is
  // not restarted by a refused request.
  if (!IsInterstitialAvailable()) {
    InterstitialShownEvent.raise();
    return;
  }
  // The period counts from the request, not from the end of the ad.
  nextInterstitialIn = eng::LocalClock::nowTicks() + int64_t{InterstitialPeriodSec} * eng::LocalClock::TicksPerSecond;
  // IsInterstitialAvailable is virtual and an override may say yes without a provider; the request
  // still has to be answered then.
  if (AdProviderBase* p = Provider.get()) {
    p->ShowInterstitial();
  } else {
    InterstitialShownEvent.raise();
  }
}

bool Rewarded::IsRewardedAvailable() {
  AdProviderBase* p = Provider.get();
  return p && p->IsRewardedAvailable();
}

bool Rewarded::IsInterstitialAvailable() {
  // With a period of 45, a request passed on at second 100 blocks others until second 145; if that
  // ad closes at second 130, only 15 seconds remain.
  if (eng::LocalClock::nowTicks() < nextInterstitialIn) return false;
  AdProviderBase* p = Provider.get();
  return p && p->IsInterstitialAvailable();
}

void Rewarded::ProviderOnRewardedVideoAdShownEvent(bool shown) { RewardedShownEvent.raise(shown); }

void Rewarded::ProviderOnInterstitialAdShownEvent() { InterstitialShownEvent.raise(); }
