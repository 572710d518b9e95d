#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/HyperView.h"
#include "game/ui/RewardedRequest.h"

/// The loss screen: a revive for a rewarded ad (the next level, no interstitial) or the same level
/// again.
class LoseView : public HyperView {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> LevelText;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;
  void OnShow() override;
  /// Stops waiting for a rewarded answer: a later answer belongs to some other request.
  void OnHide() override;

  /// Asks for the "Revive" ad.
  void onRevive_Clicked();
  /// Restarts the level; an interstitial may come first.
  void onBtnNo_Clicked();
  /// The revive ad's answer: revives only when it was watched; otherwise the screen stays.
  void InstanceOnRewardedShownEvent(bool shown);

 private:
  void GameModelStateChangedEvent();

  eng::Ref<::Rewarded> rewarded;
  eng::Ref<::HyperRewarded> hyperRewarded;
  RewardedRequest request_;
};
