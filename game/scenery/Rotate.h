#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Spins its object about its own axes.
class Rotate : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Degrees per second about the object's own x, y and z axes.
  eng::Vec3 Speed{0.0f};

  void onFrame() override;
};
