#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// The interface to an ad network. The base plays no ads and reports each one as watched at once,
/// which makes it the debug provider; a network's provider derives from it, overrides Init, the two
/// shows and the two availability queries, and reports through OnRewardedShown / OnInterstitialShown.
class AdProviderBase : public eng::Component {
 public:
  ENG_REFLECTED();

  /// A rewarded ad ended; true when the player earned the reward.
  eng::Event<bool> RewardedVideoAdShownEvent;
  /// An interstitial is over.
  eng::Event<> InterstitialAdShownEvent;

  virtual void Init();
  virtual void HideBanner();
  virtual void ShowBanner();
  virtual void ShowRewarded();
  virtual void ShowInterstitial();
  virtual bool IsRewardedAvailable();
  virtual bool IsInterstitialAvailable();
  virtual void OnRewardedShown(bool shown);
  virtual void OnInterstitialShown();
};
