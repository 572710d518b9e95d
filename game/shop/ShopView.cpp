/*
 * Shows or hides the shop screen by following the game state, and leaves the shop when the close
 * button is pressed.
 */
#include "game/shop/ShopView.h"

#include "engine/core/Type.h"
#include "game/core/HyperCore.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& ShopView::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<ShopView>("ShopView").base<HyperView>().method<&ShopView::ButtonClose_Clicked>().done();
  return t;
}

void ShopView::onBeforeFirstFrame() {
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &ShopView::GameModelStateChangedEvent);
}

void ShopView::onDestroyed() {
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &ShopView::GameModelStateChangedEvent);
}

// Needs no null check, since the subscription is made only when GameModel is set.
void ShopView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::Shop) Show();
  else Hide();
}

void ShopView::ButtonClose_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  HyperCore::Click();
  // Does not hide the view itself; that is left to the state listener above.
  if (::GameController* controller = GameController.get()) controller->StartMenu();
}
