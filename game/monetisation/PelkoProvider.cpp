#include "game/monetisation/PelkoProvider.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "sdk/quillex/Events.h"
#include "sdk/quillex/Quillex.h"

const eng::TypeInfo& PelkoProvider::staticType() {
  static const eng::TypeInfo& t = eng::describe<PelkoProvider>("PelkoProvider").base<AdProviderBase>().done();
  return t;
}

void PelkoProvider::Init() {
  // A second subscription would report every reward twice.
  if (subscribed_) return;
  subscribed_ = true;
  using quillex::Events;
  onRewarded_ = Events::onRewardedVideoAdRewardedEvent().subscribe(
      [this](const quillex::VideoAdReward& r) { EventsOnRewardedVideoAdRewardedEvent(r); });
  onRewardedClosed_ = Events::onRewardedVideoAdClosedEvent().subscribe(
      [this](const std::string& placement) { EventsOnRewardedVideoAdClosedEvent(placement); });
  onInterstitialClosed_ = Events::onInterstitialAdClosedEvent().subscribe([this] { EventsOnInterstitialAdClosedEvent(); });
}

void PelkoProvider::onDestroyed() {
  if (!subscribed_) return;
  using quillex::Events;
  Events::onRewardedVideoAdRewardedEvent().unsubscribe(onRewarded_);
  Events::onRewardedVideoAdClosedEvent().unsubscribe(onRewardedClosed_);
  Events::onInterstitialAdClosedEvent().unsubscribe(onInterstitialClosed_);
  subscribed_ = false;
}

void PelkoProvider::onFrame() {
  if (!inFront_) return;
  const double step = std::min<double>(eng::Time::realFrameTime(), LongestAdStep);
  adTime_ += step;
  // The SDK raises its events only from inside its pump, so they arrive here, on the main thread.
  quillex::Quillex::Instance().pump(step);
  if (rewardedAd_ == RewardedAd::ClosedWithoutReward && adTime_ >= heldCloseUntil_) reportHeldClose();
}

void PelkoProvider::onFocusChanged(bool focused) { inFront_ = focused; }

void PelkoProvider::ShowRewarded() {
  if (quillex::Quillex::Instance().ShowRewardedVideoAd(std::nullopt)) {
    // A close still held from the last ad is not reported: whoever waits for it asked again and
    // waits for this ad's answer, and a false now would be taken as that answer, so a fully
    // watched ad would pay nothing.
    rewardedAd_ = RewardedAd::Playing;
  } else {
    // A refused show never raises an event; the caller still gets its answer, which also settles
    // a held close. An ad still on screen goes on to its own answer.
    if (rewardedAd_ == RewardedAd::ClosedWithoutReward) rewardedAd_ = RewardedAd::None;
    OnRewardedShown(false);
  }
}

void PelkoProvider::ShowInterstitial() {
  // A refused show never raises an event; without this the game would wait for it forever.
  if (!quillex::Quillex::Instance().ShowInsterstitial(std::nullopt)) OnInterstitialShown();
}

bool PelkoProvider::IsRewardedAvailable() { return quillex::Quillex::Instance().IsRewardedVideoAdAvailable(std::nullopt); }

bool PelkoProvider::IsInterstitialAvailable() { return quillex::Quillex::Instance().IsInterstitialAvailable(std::nullopt); }

void PelkoProvider::EventsOnRewardedVideoAdRewardedEvent(const quillex::VideoAdReward&) {
  switch (rewardedAd_) {
    case RewardedAd::Playing:
      rewardedAd_ = RewardedAd::Rewarded;
      OnRewardedShown(true);
      break;
    case RewardedAd::ClosedWithoutReward:
      // Closed first, rewarded after: report in the usual order.
      rewardedAd_ = RewardedAd::None;
      OnRewardedShown(true);
      OnRewardedShown(false);
      break;
    case RewardedAd::None:
    case RewardedAd::Rewarded:
      eng::Log::warning("PelkoProvider: a reward arrived for no rewarded ad that could still earn one; ignored");
      break;
  }
}

void PelkoProvider::EventsOnRewardedVideoAdClosedEvent(const std::string&) {
  switch (rewardedAd_) {
    case RewardedAd::Playing:
      rewardedAd_ = RewardedAd::ClosedWithoutReward;
      heldCloseUntil_ = adTime_ + RewardGraceSeconds;
      break;
    case RewardedAd::Rewarded:
      rewardedAd_ = RewardedAd::None;
      OnRewardedShown(false);
      break;
    case RewardedAd::None:
    case RewardedAd::ClosedWithoutReward: break;  // a repeated close reports nothing new
  }
}

void PelkoProvider::EventsOnInterstitialAdClosedEvent() { OnInterstitialShown(); }

void PelkoProvider::reportHeldClose() {
  rewardedAd_ = RewardedAd::None;
  OnRewardedShown(false);
}
