#pragma once
#include <string>

#include "game/monetisation/AdProviderBase.h"
#include "sdk/quillex/Event.h"

namespace quillex {
struct VideoAdReward;
}

/// The production ad provider: plays rewarded ads and interstitials through the publisher SDK and
/// turns its notifications into the provider reports. Also pumps the SDK once per frame.
///
/// A watched rewarded ad is always reported as true, then false, whichever order the SDK raises its
/// "rewarded" and "closed" events in: a close that comes first is held for RewardGraceSeconds of
/// real time and reported as false only if no reward arrives meanwhile, or no new ad starts: the
/// new ad's answer is then the one reported.
class PelkoProvider : public AdProviderBase {
 public:
  ENG_REFLECTED();

  /// Real seconds a close without reward waits for a late reward before it counts as skipped.
  static constexpr double RewardGraceSeconds = 0.5;

  void Init() override;
  void ShowRewarded() override;
  void ShowInterstitial() override;
  bool IsRewardedAvailable() override;
  bool IsInterstitialAvailable() override;

  void onFrame() override;
  void onDestroyed() override;

 private:
  enum class RewardedAd { None, Playing, Rewarded, ClosedWithoutReward };

  void EventsOnRewardedVideoAdRewardedEvent(const quillex::VideoAdReward& reward);
  void EventsOnRewardedVideoAdClosedEvent(const std::string& placement);
  void EventsOnInterstitialAdClosedEvent();
  void reportHeldClose();

  RewardedAd rewardedAd_ = RewardedAd::None;
  /// Real time (eng::Time::realTime) at which a held close is reported as skipped.
  double heldCloseUntil_ = 0;
  bool subscribed_ = false;
  quillex::SubscriptionId onRewarded_ = 0;
  quillex::SubscriptionId onRewardedClosed_ = 0;
  quillex::SubscriptionId onInterstitialClosed_ = 0;
};
