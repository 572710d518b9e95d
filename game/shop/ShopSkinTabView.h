#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/shop/ShopTabViewBase.h"

class Rewarded;
class HyperRewarded;

/// The skin tab: skins are won by playing; an unlocked skin is claimed here through a rewarded ad
/// ("Skin").
class ShopSkinTabView : public ShopTabViewBase {
 public:
  ENG_REFLECTED();

  /// Shown while the selected skin is still locked; what it does is authored in the scene.
  eng::Ref<eng::SceneObject> UnlockByPlayButton;
  /// Carries the claim button, shown while the selected skin is unlocked but not owned.
  eng::Ref<eng::SceneObject> UnlockRewardedButton;

  void onCreated() override;
  /// Refreshes the pictures and highlights the selected skin, which decides the buttons.
  void onEnabled() override;
  /// Stops waiting for an ad answer: one that comes later belongs to another request.
  void onDisabled() override;
  void onDestroyed() override;

  /// The base step, then the buttons for that skin: none when owned, the claim button when
  /// unlocked, the unlock-by-play button when locked.
  void OnItemSelected(const std::shared_ptr<ItemModel>& item) override;
  /// Asks for the "Skin" ad.
  void ButtonUnlockRewardedSkin_Clicked();
  /// The ad's answer: the skin selected when the ad was asked for becomes owned and selected when
  /// the ad was watched.
  void RewardedShown(bool shown);

 private:
  void stopWaiting();

  eng::Ref<::Rewarded> rewarded;
  eng::Ref<::HyperRewarded> hyperRewarded;
  bool waiting_ = false;
  /// The skin the pending ad was asked for.
  std::shared_ptr<ItemModel> claimed_;
};
