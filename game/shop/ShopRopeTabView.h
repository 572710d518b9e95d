#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopTabViewBase.h"

class GameController;
class Rewarded;
class HyperRewarded;

/// The rope tab: buys a random rope that is not owned yet, for its price in coins or, after a
/// rewarded ad ("Rope"), for the discounted price. Created after the default creation order, so
/// the shop controller has loaded the items when it builds its pages.
class ShopRopeTabView : public ShopTabViewBase {
 public:
  ENG_REFLECTED();

  /// Carries the button of the plain random unlock.
  eng::Ref<eng::SceneObject> UnlockRandomButton;
  /// Carries the button of the rewarded random unlock.
  eng::Ref<eng::SceneObject> UnlockRewardedButton;
  /// Shows the full price.
  eng::Ref<eng::Text> UnlockRandomText;
  /// Shows the discounted price.
  eng::Ref<eng::Text> UnlockRewardText;

  void onCreated() override;
  /// Refreshes the pictures and buttons and highlights the selected rope.
  void onEnabled() override;
  /// Stops waiting for an ad answer: one that comes later belongs to another request.
  void onDisabled() override;
  void onDestroyed() override;

  /// Buttons shown while a rope is left to buy, pressable when the coins reach their price; the
  /// price labels.
  void RefreshButtons();
  void ButtonUnlockRandom_Clicked();
  /// Asks for the "Rope" ad when the discounted unlock is affordable.
  void ButtonUnlockRewarded_Clicked();
  /// The ad's answer: buys a random rope at the discounted price when it was watched.
  void RewardedShown(bool shown);

 private:
  /// Highlights the new rope, updates the buttons and turns to its page.
  void showBought(const std::shared_ptr<ItemModel>& rope);
  void stopWaiting();
  int32_t money() const;
  int32_t discount() const;

  eng::Ref<::GameController> gameController;
  eng::Ref<::Rewarded> rewarded;
  eng::Ref<::HyperRewarded> hyperRewarded;
  bool waiting_ = false;
};
