/*
 * Mirrors the model's shape blending in the level controls: the knob slides, the two icons grow
 * and shrink against each other, and a hint stays up until the player's first visible slide. Game
 * state changes show or hide the view. OnShow records the blend as the baseline for the hint, and
 * UpdateControls, run on showing and on blend changes, measures against it.
 */
#include "game/ui/GameControlsView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Type.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& GameControlsView::staticType() {
  static const eng::TypeInfo& t = eng::describe<GameControlsView>("GameControlsView")
                                      .base<HyperView>()
                                      .field<&GameControlsView::iconLeft>()
                                      .field<&GameControlsView::iconRight>()
                                      .field<&GameControlsView::slider>()
                                      .field<&GameControlsView::sliderRange>()
                                      .field<&GameControlsView::iconMinScale>()
                                      .field<&GameControlsView::iconMaxScale>()
                                      .field<&GameControlsView::slideHint>()
                                      .method<&GameControlsView::UpdateControls>()
                                      .done();
  return t;
}

void GameControlsView::onBeforeFirstFrame() {
  if (!GameModel) return;
  GameModel->StateChangedEvent.subscribe(this, &GameControlsView::GameModelStateChangedEvent);
  GameModel->ShapeBlendingChangedEvent.subscribe(this, &GameControlsView::UpdateControls);
}

void GameControlsView::onDestroyed() {
  // The model outlives the view; a listener left behind would call into a freed component.
  if (!GameModel) return;
  GameModel->StateChangedEvent.unsubscribe(this, &GameControlsView::GameModelStateChangedEvent);
  GameModel->ShapeBlendingChangedEvent.unsubscribe(this, &GameControlsView::UpdateControls);
}

void GameControlsView::OnShow() {
  // Recorded before UpdateControls runs, or a baseline from an earlier showing could switch the
  // hint off at once.
  if (GameModel) blendAtShow_ = GameModel->shapeBlending();
  if (eng::SceneObject* hint = slideHint.get()) hint->setActive(true);
  UpdateControls();
}

void GameControlsView::UpdateControls() {
  // The hint is only ever switched off here; the next OnShow brings it back. Changes made while
  // the view is hidden do not count as a slide.
  if (!GameModel) return;
  // A change too small to see is not a slide (a level resetting the blend to where it stands).
  if (eng::SceneObject* hint = slideHint.get(); hint && IsVisible() && std::abs(GameModel->shapeBlending() - blendAtShow_) > 0.01f)
    hint->setActive(false);
  // Clamped so that knob and icons stay within their limits. With b = 0.25 and a sliderRange of
  // 100, the knob sits at -100 + 200 * 0.25 = -50.
  float b = std::clamp(GameModel->shapeBlending(), 0.0f, 1.0f);
  auto lerp = [](float a, float z, float t) { return a + (z - a) * t; };
  if (eng::Image* knob = slider.get())
    if (eng::RectTransform* rt = knob->rectTransform()) rt->anchoredPosition.x = lerp(-sliderRange, sliderRange, b);
  // The icons run in opposite directions: at blend 0 the left one has iconMaxScale and the right
  // one iconMinScale. With scales 0.5 to 1 and b = 0.25, left is 0.875 and right 0.625.
  if (eng::Image* left = iconLeft.get()) left->object().setLocalScale(eng::Vec3(lerp(iconMinScale, iconMaxScale, 1 - b)));
  if (eng::Image* right = iconRight.get()) right->object().setLocalScale(eng::Vec3(lerp(iconMinScale, iconMaxScale, b)));
}

// Reads GameModel unchecked because the subscription exists only when the model is set.
void GameControlsView::GameModelStateChangedEvent() {
  if (GameModel->State == GameState::Game) Show();
  else Hide();
}
