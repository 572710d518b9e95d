#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Drives the Rotate on its object from a float parameter of the Animator on it: the spin eases
/// toward SpeedAtOne × the parameter, so a prop whose animator draws a new random value now and
/// then (RandomAnimatorParam) turns at a pace of its own that changes by itself.
class AnimatorSpin : public eng::Component {
 public:
  ENG_REFLECTED();

  std::string Parameter = "Random";
  /// Degrees per second about the object's own axes at a parameter of 1.
  eng::Vec3 SpeedAtOne{0, 90, 0};
  /// How quickly the spin follows a new value: the share of the gap closed per second.
  float Follow = 1.5f;

  void onFrame() override;
};
