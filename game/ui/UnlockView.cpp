/*
 * Runs the screen that offers one skin for a rewarded ad. A change of GameModel's state shows or
 * hides it, and showing picks the item into current, which the later handlers share. Claim waits
 * for the ad through request_; the ad's answer and the no-thanks button both end that wait first,
 * then mark the item as offered and call NextLevel, so one offer cannot advance the level twice.
 * With no current item, claim goes straight to NextLevel.
 */
#include "game/ui/UnlockView.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/HyperCore.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"

const eng::TypeInfo& UnlockView::staticType() {
  static const eng::TypeInfo& t = eng::describe<UnlockView>("UnlockView")
                                      .base<HyperView>()
                                      .field<&UnlockView::ShopController>()
                                      .field<&UnlockView::UnlockImage>()
                                      .field<&UnlockView::OfferContent>()
                                      .hidden<&UnlockView::current>()
                                      .hidden<&UnlockView::rewarded>()
                                      .hidden<&UnlockView::hyperRewarded>()
                                      .method<&UnlockView::onClaim_Clicked>()
                                      .method<&UnlockView::onBtnNo_Clicked>()
                                      .done();
  return t;
}

void UnlockView::onBeforeFirstFrame() {
  eng::World& w = eng::world();
  rewarded = w.find<::Rewarded>();
  hyperRewarded = w.find<::HyperRewarded>();
  if (!ShopController)
    eng::Log::errorf("UnlockView on '{}': ShopController is not set; the screen has no skin to offer", object().name());
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &UnlockView::GameModelStateChangedEvent);
}

void UnlockView::onDestroyed() {
  // Both subscriptions hold a pointer to this view, so they must end here or a later event would
  // call into a destroyed object. Stopping a request that is not waiting does nothing.
  request_.stop(this, &UnlockView::InstanceOnRewardedShownEvent);
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &UnlockView::GameModelStateChangedEvent);
}

// Reads GameModel without a check because the subscription is made only when it is set.
void UnlockView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::ItemUnlocked) Show();
  else Hide();
}

void UnlockView::OnShow() {
  ::ShopController* shop = ShopController.get();
  // Marked offered only once the player answers: a game closed on this screen offers the skin
  // again at the next victory instead of losing it.
  current = shop ? shop->GetLastUnlockedItemToShow() : nullptr;
  // The completed item may be a rope, which this screen never offers: then nothing is presented
  // and both buttons just lead on.
  if (eng::Image* picture = UnlockImage.get()) {
    picture->setEnabled(current != nullptr);
    if (current) picture->sprite = current->UnlockFull;
  }
  if (eng::SceneObject* offer = OfferContent.get()) offer->setActive(current != nullptr);
}

void UnlockView::OnHide() { request_.stop(this, &UnlockView::InstanceOnRewardedShownEvent); }

void UnlockView::onClaim_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  if (!current) {
    if (GameController) GameController->NextLevel(true);
    return;
  }
  // The subscription is made before the ad is requested, so an answer given during the call is
  // still heard. When either service is missing neither happens, and the screen stays with
  // no-thanks as the way on.
  if (!request_.ask(this, &UnlockView::InstanceOnRewardedShownEvent, rewarded.get(), hyperRewarded.get(), "Unlock"))
    eng::Log::errorf("UnlockView on '{}': no ad service in the loaded scenes; the skin cannot be offered", object().name());
}

void UnlockView::onBtnNo_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  // An ad's answer still on its way must not move the screen on a second time.
  request_.stop(this, &UnlockView::InstanceOnRewardedShownEvent);
  markAnswered();
  if (GameController) GameController->NextLevel(true);
}

void UnlockView::InstanceOnRewardedShownEvent(bool shown) {
  request_.stop(this, &UnlockView::InstanceOnRewardedShownEvent);
  // Runs whether or not the ad was watched, so a skipped ad uses up the offer too; only the
  // purchase below depends on shown.
  markAnswered();
  if (shown && current)
    if (::ShopController* shop = ShopController.get()) shop->PurchaseItem(current);
  if (GameController) GameController->NextLevel(false);
}

void UnlockView::markAnswered() {
  if (::ShopController* shop = ShopController.get(); shop && current) shop->SuggestUnlock(current);
}
