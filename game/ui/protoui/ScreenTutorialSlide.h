#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ScreenBase.h"

/// A hint that swings its picture to and fro along an axis.
class ScreenTutorialSlide : public ScreenBase {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> tutorialText;
  std::string message = "Slide to MOVE";
  /// The hand or pointer picture that moves.
  eng::Ref<eng::SceneObject> target;
  eng::Vec3 axis{1, 0, 0};
  /// Radians of the swing per second of game time.
  float speed = 3;
  /// Local units from the centre to either end.
  float amplitude = 100;

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  eng::Vec3 _startPosition{0, 0, 0};
};
