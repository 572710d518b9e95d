/*
 * Runs the screen shown on LevelCompleted: it presents the level's coins, advances the shop's
 * unlock progress and animates the bar from the old value to the new one. Showing also sets
 * itemUnlocked, which decides later where the player goes. Both buttons end in moveOn, the
 * extra-coins one only after its ad has answered and any reward is paid. The coin label is
 * separate: onFrame rewrites it from the model, so a change in money or multiplier appears without
 * any event.
 */
#include "game/ui/VictoryView.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/HyperCore.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"

const eng::TypeInfo& VictoryView::staticType() {
  static const eng::TypeInfo& t = eng::describe<VictoryView>("VictoryView")
                                      .base<HyperView>()
                                      .field<&VictoryView::ShopController>()
                                      .field<&VictoryView::Globals>()
                                      .field<&VictoryView::LevelText>()
                                      .field<&VictoryView::MulText>()
                                      .field<&VictoryView::LevelMoneyText>()
                                      .field<&VictoryView::victorySound>()
                                      .field<&VictoryView::UnlockContainer>()
                                      .field<&VictoryView::UnlockFx>()
                                      .field<&VictoryView::UnlockText>()
                                      .field<&VictoryView::EmptyImage>()
                                      .field<&VictoryView::UnlockImage>()
                                      .hidden<&VictoryView::itemUnlocked>()
                                      .hidden<&VictoryView::rewarded>()
                                      .hidden<&VictoryView::hyperRewarded>()
                                      .hidden<&VictoryView::gameController>()
                                      .method<&VictoryView::onBtnExtraMul_Clicked>()
                                      .method<&VictoryView::onBtnNo_Clicked>()
                                      .done();
  return t;
}

void VictoryView::onBeforeFirstFrame() {
  eng::World& w = eng::world();
  rewarded = w.find<::Rewarded>();
  hyperRewarded = w.find<::HyperRewarded>();
  ShopController = w.find<::ShopController>();
  gameController = w.find<::GameController>();
  if (!Globals) eng::Log::errorf("VictoryView on '{}': Globals is not set; the offer shows no multiplier", object().name());
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &VictoryView::GameModelStateChangedEvent);
}

void VictoryView::onDestroyed() {
  // Ends the ad wait and the state subscription, each with the same view and handler it was made
  // with, so neither event can call a destroyed view.
  request_.stop(this, &VictoryView::InstanceOnRewardedShownEvent);
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &VictoryView::GameModelStateChangedEvent);
}

void VictoryView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::LevelCompleted) Show();
  else Hide();
}

void VictoryView::onFrame() {
  eng::Text* money = LevelMoneyText.get();
  if (!money || !GameModel) return;
  // LevelMoney is widened before the multiplication so that the product is computed in 64 bits:
  // 3,000,000 coins times 1,000 gives 3,000,000,000, which a signed 32-bit result could not hold.
  int64_t coins = int64_t{GameModel->LevelMoney} * GameModel->LevelMul;
  money->text = "<size=75%><sprite=\"swing\" index=0> <size=100%>" + std::to_string(coins);
}

std::string VictoryView::UnlockPercentText(float value01) {
  // A fill of 0.3 is 30.000001 % in floats; rounding to a thousandth first keeps that at 30.
  double percent = std::round(static_cast<double>(value01) * 100.0 * 1000.0) / 1000.0;
  return std::to_string(static_cast<int64_t>(std::ceil(percent))) + "%";
}

void VictoryView::OnShow() {
  if (victorySound) HyperCore::Play(victorySound, 0);
  // Cleared before the early returns below, so a result from the previous victory cannot send this
  // one to the unlock step.
  itemUnlocked = false;
  if (eng::SceneObject* fx = UnlockFx.get()) fx->setActive(false);
  if (!GameModel) return;
  if (eng::Text* title = LevelText.get()) title->text = "LEVEL " + std::to_string(GameModel->Level);
  if (eng::Text* offer = MulText.get()) offer->text = "GET X" + (Globals ? std::to_string(Globals->WinMul) : std::string());

  ::ShopController* shop = ShopController.get();
  // A skin that reached 100 % in an earlier game but was never answered (the game ended on this
  // screen or the unlock screen) is offered after this victory.
  itemUnlocked = shop && shop->GetLastUnlockedItemToShow() != nullptr;
  std::shared_ptr<ItemModel> item = shop ? shop->GetCurrentUnlockableItem() : nullptr;
  eng::SceneObject* container = UnlockContainer.get();
  if (container) container->setActive(item != nullptr);
  // With nothing filling there is no progress to advance or animate, but itemUnlocked may already
  // be true from the check above and still counts in moveOn.
  if (!item) return;

  eng::Image* fill = UnlockImage.get();
  if (fill) {
    fill->sprite = item->UnlockFull;
    // UnlockProgress is in whole percent and the fill in 0..1, so 40 becomes 0.4. This is still
    // the progress before this victory, and it serves as the start of the count.
    fill->setFillAmount(static_cast<float>(item->UnlockProgress) * 0.01f);
  }
  if (eng::Image* back = EmptyImage.get()) back->sprite = item->UnlockEmpty;
  if (eng::Text* percent = UnlockText.get()) percent->text = std::to_string(item->UnlockProgress) + "%";

  // Must come after the old progress has been put on the display and before the new one is read
  // below. The item pointer taken earlier is kept, so the animation and the unlock check concern
  // the item that was filling when the screen opened.
  shop->IncreaseUnlockProgress();

  eng::Tweens& tweens = eng::tweens();
  // For progress going from 40 to 60 the count runs from 0.4 to 0.6, waiting one second and then
  // taking one second. Without a fill image it starts from 0, so the label alone counts up from
  // 0%.
  float from = fill ? fill->fillAmount() : 0;
  float to = static_cast<float>(item->UnlockProgress) * 0.01f;
  // Bound to this view: should it go away mid-count, the tween ends without calling back.
  tweens
      .value(from, to, 1.0f,
             [this](float value) {
               // The references are resolved again at each step, since an image or label may
               // disappear while the count runs.
               if (eng::Image* image = UnlockImage.get()) image->setFillAmount(value);
               if (eng::Text* percent = UnlockText.get()) percent->text = UnlockPercentText(value);
             })
      .delay(1.0f)
      .target(this);

  bool unlocked = item->IsUnlocked();
  if (eng::SceneObject* fx = UnlockFx.get()) fx->setActive(unlocked);
  // Only ever raises itemUnlocked, so an unanswered item found above keeps its claim to the unlock
  // step even when this one is not complete.
  if (unlocked) {
    // Begins at 1.7 s, shortly before the count ends at 2 s, so the shake accompanies the last
    // percents.
    if (container) tweens.shakeScale(*container, 0.5f, eng::Vec3(0.85f), 8, 90, true).delay(1.7f);
    itemUnlocked = true;
  }
}

void VictoryView::OnHide() { request_.stop(this, &VictoryView::InstanceOnRewardedShownEvent); }

void VictoryView::onBtnExtraMul_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  if (!request_.ask(this, &VictoryView::InstanceOnRewardedShownEvent, rewarded.get(), hyperRewarded.get(), "ExtraCoins"))
    eng::Log::errorf("VictoryView on '{}': no ad service in the loaded scenes; the extra coins cannot be offered", object().name());
}

void VictoryView::onBtnNo_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  // The player has answered: an ad's answer still on its way (a skipped ad's close is held for a
  // moment) must not move the screen on a second time, under the interstitial this may show.
  request_.stop(this, &VictoryView::InstanceOnRewardedShownEvent);
  moveOn(true);
}

void VictoryView::InstanceOnRewardedShownEvent(bool shown) {
  request_.stop(this, &VictoryView::InstanceOnRewardedShownEvent);
  // The reward is paid before moving on, while the finished level is still the one being settled.
  if (shown && gameController) gameController->EndLevelReward();
  // No interstitial straight after a rewarded ad, watched or not.
  moveOn(false);
}

// A completed or still unanswered item takes precedence over the next level, and the interstitial
// flag is then unused. Without a controller nothing happens and the screen stays.
void VictoryView::moveOn(bool interstitial) {
  ::GameController* controller = gameController.get();
  if (!controller) return;
  if (itemUnlocked) controller->ItemUnlocked();
  else controller->NextLevel(interstitial);
}
