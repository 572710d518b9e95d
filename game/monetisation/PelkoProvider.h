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
  /// The most an ad moves on in one frame: a frame that comes after the game stood still (a page
  /// shown again, a stalled machine) does not play the rest of the ad at once.
  static constexpr double LongestAdStep = 0.25;

  void Init() override;
  void ShowRewarded() override;
  void ShowInterstitial() override;
  bool IsRewardedAvailable() override;
  bool IsInterstitialAvailable() override;

  void onFrame() override;
  void onFocusChanged(bool focused) override;
  void onDestroyed() override;

 private:
  enum class RewardedAd { None, Playing, Rewarded, ClosedWithoutReward };

  void EventsOnRewardedVideoAdRewardedEvent(const quillex::VideoAdReward& reward);
  void EventsOnRewardedVideoAdClosedEvent(const std::string& placement);
  void EventsOnInterstitialAdClosedEvent();
  void reportHeldClose();

  RewardedAd rewardedAd_ = RewardedAd::None;
  /// Seconds the ads have had on screen: real time while the game is in front. A phone stops an
  /// ad's video while the game is in the background, so a player who leaves is not paid for it.
  double adTime_ = 0;
  bool inFront_ = true;
  /// Ad time (adTime_) at which a held close is reported as skipped.
  double heldCloseUntil_ = 0;
  bool subscribed_ = false;
  quillex::SubscriptionId onRewarded_ = 0;
  quillex::SubscriptionId onRewardedClosed_ = 0;
  quillex::SubscriptionId onInterstitialClosed_ = 0;
};
