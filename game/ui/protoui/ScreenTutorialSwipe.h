#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ScreenBase.h"

/// A hint that strokes its picture across its place in the scene, rests at the end, and starts over.
class ScreenTutorialSwipe : public ScreenBase {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> tutorialText;
  std::string message = "Swipe to MOVE";
  /// The hand or pointer picture that moves.
  eng::Ref<eng::SceneObject> target;
  eng::Vec3 direction{1, 0, 0};
  /// Local units of the whole stroke.
  float amplitude = 100;
  /// Seconds of the stroke.
  float duration = 0.5f;
  /// Seconds of rest at the end of the stroke.
  float delay = 1;

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  eng::Vec3 _startPosition{0, 0, 0};
  eng::Vec3 _endPosition{0, 0, 0};
  float _countdown = 0;
};
