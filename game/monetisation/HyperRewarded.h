#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameModel;
class Rewarded;
class Analytics;

/// The placements facade the screens ask for ads: records why a rewarded ad was asked for and at
/// which level, and reports interstitial requests and paid-out rewarded ads to the analytics hub.
class HyperRewarded : public eng::Component {
 public:
  ENG_REFLECTED();

  void onCreated() override;
  void onDestroyed() override;

  /// Shows a rewarded ad for the reason ("Revive", "ExtraCoins", "Unlock", "Rope", "Skin") when one
  /// is available; otherwise does nothing at all. The answer comes through Rewarded.RewardedShownEvent.
  void ShowRewarded(const std::string& reason);
  /// Reports the request, then asks the ad service; Rewarded.InterstitialShownEvent always follows.
  void ShowInterstitial();

 private:
  void RewardedOnRewardedShownEvent(bool shown);

  std::shared_ptr<::GameModel> gameModel;
  eng::Ref<::Rewarded> rewarded;
  std::string lastReason;
  int32_t lastLevel = 0;
  eng::Ref<::Analytics> analytics;
};
