#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/HyperView.h"

/// The in-level steering indicator: a knob between the icons of the two forms that follows the
/// blend value, the active form's icon drawn larger.
class GameControlsView : public HyperView {
 public:
  ENG_REFLECTED();

  /// Icon of the form at blend 0.
  eng::Ref<eng::Image> iconLeft;
  /// Icon of the form at blend 1.
  eng::Ref<eng::Image> iconRight;
  /// The knob.
  eng::Ref<eng::Image> slider;
  /// The knob's travel each side of the centre, in its parent's units.
  float sliderRange = 0;
  /// Scale of the icon of the form that is not active.
  float iconMinScale = 1;
  /// Scale of the icon of the form that is active.
  float iconMaxScale = 1;
  /// The "slide to morph" hint: shown when a level starts and gone once the player has slid, so
  /// it never sits over the labels of the gates rising past it.
  eng::Ref<eng::SceneObject> slideHint;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;
  /// Draws the current blend at once: a blend that did not change raises no event, and the knob
  /// would otherwise stay where it was authored.
  void OnShow() override;

  /// Places the knob and sizes the icons for the game model's blend value.
  void UpdateControls();

 private:
  void GameModelStateChangedEvent();
  float blendAtShow_ = 0;
};
