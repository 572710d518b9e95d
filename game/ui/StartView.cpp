/*
 * Shows the start menu when the game model enters StartMenu and hides it on a change to any other
 * state. The shop button only forwards to the game controller and does not hide the menu itself,
 * so the view closes when a state change reaches it.
 */
#include "game/ui/StartView.h"

#include "engine/core/Type.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& StartView::staticType() {
  static const eng::TypeInfo& t = eng::describe<StartView>("StartView")
                                      .base<HyperView>()
                                      .field<&StartView::ShopButton>()
                                      .method<&StartView::ShopButton_Clicked>()
                                      .done();
  return t;
}

void StartView::onBeforeFirstFrame() {
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &StartView::GameModelStateChangedEvent);
}

void StartView::onDestroyed() {
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &StartView::GameModelStateChangedEvent);
}

void StartView::ShopButton_Clicked() {
  if (GameController) GameController->Shop();
}

void StartView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::StartMenu) Show();
  else Hide();
}
