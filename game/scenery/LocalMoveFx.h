#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Pushes its object 50 units along its forward direction each time it is enabled (a one-time
/// move that sends an element off its authored place).
class LocalMoveFx : public eng::Component {
 public:
  ENG_REFLECTED();

  /// World units moved per enable.
  static constexpr float Distance = 50;

  // Set in scenes and templates that use the effect, read by nothing: the move is the fixed step
  // above. Declared so that those files load.
  float Duration = 0.5f;
  float Delay = 0;
  eng::Vec3 Offset{0.0f};

  void onEnabled() override;
};
