/*
 * Shows the game model's level progress as a filling bar with a marker that rides the end of the
 * fill. Events from the model drive it: progress changes go through SetValue, which animates
 * growth by calling SetValueNow at each tween step, level changes rewrite the two labels, and the
 * state decides whether the bar is visible. The handlers use GameModel without a null check, which
 * holds because they are subscribed only when it exists.
 */
#include "game/ui/HyperProgressBar.h"

#include <string>

#include "engine/core/Type.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameModel.h"
#include "game/util/FloatEx.h"

const eng::TypeInfo& HyperProgressBar::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperProgressBar>("HyperProgressBar")
                                      .base<HyperView>()
                                      .field<&HyperProgressBar::ValueSprite>()
                                      .field<&HyperProgressBar::VerticalSprite>()
                                      .field<&HyperProgressBar::CurrentLevelText>()
                                      .field<&HyperProgressBar::NextLevelText>()
                                      .hidden<&HyperProgressBar::verticalStartPos>()
                                      .done();
  return t;
}

void HyperProgressBar::onBeforeFirstFrame() {
  // Read before SetValueNow(0), which moves the marker and takes its height and depth from this
  // value.
  if (eng::Image* marker = VerticalSprite.get()) verticalStartPos = marker->object().localPosition();
  SetValueNow(0);
  if (!GameModel) return;
  // Set by hand once, because the level event reports only later changes.
  SetLevel(GameModel->Level);
  GameModel->ProgressChangedEvent.subscribe(this, &HyperProgressBar::GameModelProgressChangedEvent);
  GameModel->StateChangedEvent.subscribe(this, &HyperProgressBar::GameModelStateChangedEvent);
  GameModel->LevelChangedEvent.subscribe(this, &HyperProgressBar::GameModelLevelChangedEvent);
}

void HyperProgressBar::onDestroyed() {
  if (!GameModel) return;
  GameModel->ProgressChangedEvent.unsubscribe(this, &HyperProgressBar::GameModelProgressChangedEvent);
  GameModel->StateChangedEvent.unsubscribe(this, &HyperProgressBar::GameModelStateChangedEvent);
  GameModel->LevelChangedEvent.unsubscribe(this, &HyperProgressBar::GameModelLevelChangedEvent);
}

void HyperProgressBar::SetValueNow(float value) {
  eng::Image* bar = ValueSprite.get();
  if (!bar) return;
  bar->setFillAmount(value);
  eng::Image* marker = VerticalSprite.get();
  if (!marker) return;
  eng::RectTransform* rt = bar->rectTransform();
  float w = rt ? rt->rect().width : 0;
  // The marker's path is centred on zero: with a bar 400 wide, a value of 0.25 puts it at x =
  // -100.
  float x = FloatEx::Remap(value, 0, 1, -w / 2, w / 2, true);
  marker->object().setLocalPosition({x, verticalStartPos.y, verticalStartPos.z});
}

void HyperProgressBar::SetValue(float value) {
  eng::Tweens& tweens = eng::tweens();
  // The running tween is ended first, or its later steps would overwrite the value set here.
  if (tween.isSet()) {
    tweens.kill(tween);
    tween = {};
  }
  eng::Image* bar = ValueSprite.get();
  if (!bar) return;
  if (value < bar->fillAmount()) {
    bar->setFillAmount(value);
    return;
  }
  // Bound to this bar, so the tween ends quietly if the bar goes away first.
  tween = tweens.value(bar->fillAmount(), value, 0.2f, [this](float v) { SetValueNow(v); }).target(this);
}

void HyperProgressBar::SetLevel(int32_t level) {
  // Widened before the addition, so even the largest int32 level cannot overflow; level 0 gives
  // the labels 1 and 2.
  if (eng::Text* current = CurrentLevelText.get()) current->text = std::to_string(int64_t{level} + 1);
  if (eng::Text* next = NextLevelText.get()) next->text = std::to_string(int64_t{level} + 2);
}

void HyperProgressBar::GameModelLevelChangedEvent() { SetLevel(GameModel->Level); }

void HyperProgressBar::GameModelProgressChangedEvent() { SetValue(GameModel->Progress); }

void HyperProgressBar::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::Game) {
    SetValueNow(0);
    Show();
  } else {
    Hide();
  }
}
