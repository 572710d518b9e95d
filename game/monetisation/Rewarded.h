#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/monetisation/AdProviderBase.h"

/// The ad service the game talks to: picks the provider, keeps interstitials at least
/// InterstitialPeriodSec apart (by the local clock) and relays the provider's "ad ended" reports.
class Rewarded : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Use DebugProvider in place of Provider. Must be off in a shipped build.
  bool Debug = false;
  /// A rewarded ad ended; true when the reward was earned.
  eng::Event<bool> RewardedShownEvent;
  /// An interstitial request is finished: shown, refused or too early.
  eng::Event<> InterstitialShownEvent;
  /// Seconds that must pass between two interstitials that go to the provider.
  int32_t InterstitialPeriodSec = 45;
  eng::Ref<AdProviderBase> Provider;
  eng::Ref<AdProviderBase> DebugProvider;

  void onCreated() override;
  void onDestroyed() override;

  /// Asks the provider for a banner (no provider shows one).
  void ShowBanner();
  /// Shows a rewarded ad; RewardedShownEvent follows when it ends. Callers check availability first.
  void ShowRewarded();
  /// Shows an interstitial when the period has passed and the provider has one; otherwise finishes
  /// the request at once. InterstitialShownEvent comes in every case.
  void ShowInterstitial();
  virtual bool IsRewardedAvailable();
  virtual bool IsInterstitialAvailable();

 private:
  void ProviderOnRewardedVideoAdShownEvent(bool shown);
  void ProviderOnInterstitialAdShownEvent();

  /// Local-clock ticks before which no interstitial goes to the provider.
  int64_t nextInterstitialIn = 0;
  /// The provider we subscribed to, so that we can leave it again.
  eng::Ref<AdProviderBase> subscribed_;
};
