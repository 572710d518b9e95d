#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/HyperView.h"
#include "game/ui/RewardedRequest.h"

class ItemModel;
class ShopController;

/// The unlock screen after a victory that completed an item: offers the first unlocked skin not
/// yet offered for a rewarded ad. With no such skin it shows nothing to claim and both buttons
/// lead on.
class UnlockView : public HyperView {
 public:
  ENG_REFLECTED();

  /// Set in the scene.
  eng::Ref<::ShopController> ShopController;
  /// The picture of the skin on offer.
  eng::Ref<eng::Image> UnlockImage;
  /// Optional: the part of the screen that presents the offer (glow, picture, caption); hidden
  /// when there is no skin to offer.
  eng::Ref<eng::SceneObject> OfferContent;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;
  /// Picks the skin to offer; it is marked offered when the player answers (claim or no thanks),
  /// so an offer is made once but never lost to a game that ended on this screen.
  void OnShow() override;
  /// Stops waiting for a rewarded answer: a later answer belongs to some other request.
  void OnHide() override;

  /// Asks for the "Unlock" ad (with no skin on offer: moves on like no thanks).
  void onClaim_Clicked();
  /// Moves on without the skin; an interstitial may come first.
  void onBtnNo_Clicked();
  /// The unlock ad's answer: grants the skin when watched, then moves on either way.
  void InstanceOnRewardedShownEvent(bool shown);

 private:
  void GameModelStateChangedEvent();
  void markAnswered();

  std::shared_ptr<ItemModel> current;
  eng::Ref<::Rewarded> rewarded;
  eng::Ref<::HyperRewarded> hyperRewarded;
  RewardedRequest request_;
};
