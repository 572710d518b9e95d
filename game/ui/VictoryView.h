#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/HyperView.h"
#include "game/ui/RewardedRequest.h"

namespace eng {
class AudioClip;
}

class GlobalsModel;
class ShopController;

/// The victory screen: the level's coins, an offer to multiply them for a rewarded ad, and the
/// unlock progress of the shop item that is filling up, which each victory advances.
class VictoryView : public HyperView {
 public:
  ENG_REFLECTED();

  /// Looked up before the first frame (a value from the scene is replaced).
  eng::Ref<::ShopController> ShopController;
  /// Gives WinMul.
  std::shared_ptr<GlobalsModel> Globals;
  eng::Ref<eng::Text> LevelText;
  /// Caption of the multiplier offer.
  eng::Ref<eng::Text> MulText;
  eng::Ref<eng::Text> LevelMoneyText;
  /// Holds the unlock progress display; hidden when nothing is filling.
  eng::Ref<eng::SceneObject> UnlockContainer;
  /// Shown when this victory completed the item.
  eng::Ref<eng::SceneObject> UnlockFx;
  eng::Ref<eng::Text> UnlockText;
  eng::Ref<eng::Image> EmptyImage;
  /// The filled picture; its fill amount is the progress.
  eng::Ref<eng::Image> UnlockImage;
  /// Played through the core's audio source each time the screen shows; optional.
  std::shared_ptr<eng::AudioClip> victorySound;

  void onBeforeFirstFrame() override;
  /// The coin label follows the model every frame, hidden or not.
  void onFrame() override;
  void onDestroyed() override;
  /// Fills the texts, then advances the unlock progress and counts the display up to it.
  void OnShow() override;
  /// Stops waiting for a rewarded answer: a later answer belongs to some other request.
  void OnHide() override;

  /// Asks for the "ExtraCoins" ad.
  void onBtnExtraMul_Clicked();
  /// Moves on without the extra coins; an interstitial may come first.
  void onBtnNo_Clicked();
  /// The extra-coins ad's answer: pays the reward when watched, then moves on either way.
  void InstanceOnRewardedShownEvent(bool shown);

  /// The counting label for a fill of value01: the next whole percent up, with "%". Float noise
  /// below a thousandth of a percent is not counted as a step (a fill of 0.3 reads 30 %).
  static std::string UnlockPercentText(float value01);

 private:
  void GameModelStateChangedEvent();
  void moveOn(bool interstitial);

  bool itemUnlocked = false;
  eng::Ref<::Rewarded> rewarded;
  eng::Ref<::HyperRewarded> hyperRewarded;
  eng::Ref<::GameController> gameController;
  RewardedRequest request_;
};
