#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/protoui/ScreenBase.h"

/// A hint that moves its picture along a figure-of-eight lying on its side, 4 × radius wide.
class ScreenTutorialSwerve : public ScreenBase {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> tutorialText;
  std::string message = "Slide to MOVE";
  /// The hand or pointer picture that moves; it needs a rectangle transform.
  eng::Ref<eng::SceneObject> target;
  /// Canvas units.
  float radius = 100;
  /// Radians of the loop per second of game time.
  float speed = 1;

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  eng::Ref<eng::RectTransform> _rect;
  eng::Vec2 _startPosition{0, 0};
};
