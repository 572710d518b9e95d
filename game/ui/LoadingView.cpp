/*
 * Shows the cover when the game model enters the Loading state and hides it on a change to any
 * other, listening from creation to destruction if there is a model to listen to.
 */
#include "game/ui/LoadingView.h"

#include "engine/core/Type.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& LoadingView::staticType() {
  static const eng::TypeInfo& t = eng::describe<LoadingView>("LoadingView").base<HyperView>().done();
  return t;
}

void LoadingView::onCreated() {
  HyperView::onCreated();
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &LoadingView::GameModelStateChangedEvent);
}

void LoadingView::onDestroyed() {
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &LoadingView::GameModelStateChangedEvent);
}

void LoadingView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::Loading) Show();
  else Hide();
}
