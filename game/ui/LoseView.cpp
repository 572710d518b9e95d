/*
 * Shows the lose screen while the game state is LevelFailed and offers two ways on: a revive paid
 * for by an ad, or a restart. State changes drive Show and Hide, and the revive button starts a
 * request whose answer arrives in InstanceOnRewardedShownEvent. request_ is stopped on an answer,
 * a refusal, a hide and destruction, so a late answer cannot revive a level that has moved on.
 */
#include "game/ui/LoseView.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/HyperCore.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& LoseView::staticType() {
  static const eng::TypeInfo& t = eng::describe<LoseView>("LoseView")
                                      .base<HyperView>()
                                      .field<&LoseView::LevelText>()
                                      .hidden<&LoseView::rewarded>()
                                      .hidden<&LoseView::hyperRewarded>()
                                      .method<&LoseView::onRevive_Clicked>()
                                      .method<&LoseView::onBtnNo_Clicked>()
                                      .done();
  return t;
}

void LoseView::onBeforeFirstFrame() {
  eng::World& w = eng::world();
  rewarded = w.find<::Rewarded>();
  hyperRewarded = w.find<::HyperRewarded>();
  // The current state is not read here, so the view reacts only to changes raised after this
  // point.
  if (GameModel) GameModel->StateChangedEvent.subscribe(this, &LoseView::GameModelStateChangedEvent);
}

void LoseView::onDestroyed() {
  request_.stop(this, &LoseView::InstanceOnRewardedShownEvent);
  if (GameModel) GameModel->StateChangedEvent.unsubscribe(this, &LoseView::GameModelStateChangedEvent);
}

void LoseView::GameModelStateChangedEvent() {
  // GameModel needs no null check, as the subscription is made only when it exists.
  if (GameModel->State == GameState::LevelFailed) Show();
  else Hide();
}

void LoseView::OnShow() {
  if (eng::Text* title = LevelText.get(); title && GameModel) title->text = "LEVEL " + GameModel->DisplayLevel();
}

void LoseView::OnHide() { request_.stop(this, &LoseView::InstanceOnRewardedShownEvent); }

void LoseView::onRevive_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  if (!request_.ask(this, &LoseView::InstanceOnRewardedShownEvent, rewarded.get(), hyperRewarded.get(), "Revive"))
    eng::Log::errorf("LoseView on '{}': no ad service in the loaded scenes; the revive cannot be offered", object().name());
}

void LoseView::onBtnNo_Clicked() {
  HyperCore::Vibrate(HapticType::Success);
  // An ad's answer still on its way must not revive the level the player chose to restart.
  request_.stop(this, &LoseView::InstanceOnRewardedShownEvent);
  if (GameController) GameController->RestartLevel(true);
}

void LoseView::InstanceOnRewardedShownEvent(bool shown) {
  // Stopped for either answer, and before Revive, so a state change that hides the view finds the
  // request already ended.
  request_.stop(this, &LoseView::InstanceOnRewardedShownEvent);
  if (shown && GameController) GameController->Revive();
}
