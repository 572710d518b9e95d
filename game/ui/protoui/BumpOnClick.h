#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerHandler.h"

/// Press feedback for a button: the object grows while the pointer holds it down.
class BumpOnClick : public eng::Component, public eng::PointerHandler {
 public:
  ENG_REFLECTED();

  // Scale, Duration and Easing are kept for the scenes that set them; the press itself reads only
  // DownScale.
  float Scale = 1.4f;
  /// Times the resting size while held down.
  float DownScale = 1.4f;
  /// Seconds.
  float Duration = 0.1f;
  eng::Ease Easing = eng::Ease::InCubic;
  /// The resting size, read before the first frame.
  eng::Vec3 localScale{1, 1, 1};

  void onBeforeFirstFrame() override;
  void onPointerDown(const eng::PointerEvent& event) override;
  void onPointerUp(const eng::PointerEvent& event) override;
  void onDisabled() override;

 private:
  // A button hidden while held never hears its release (the pointer goes only to live handlers),
  // so it would come back still pressed the next time it shows.
  bool pressed_ = false;
};
