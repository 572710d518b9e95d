#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/IShapeBlendChanged.h"

/// Switches a component of a shape on while the shape's blend value is at or above `from`, and off
/// below it. The shape templates use it to let only the heavy forms break walls: it drives their
/// WallDestroyer.
class BlendSwitch : public eng::Component, public IShapeBlendChanged {
 public:
  ENG_REFLECTED();

  /// The component switched.
  eng::Ref<eng::Component> target;
  /// Blend value (0..1) from which the target is on.
  float from = 0.5f;

  void OnShapeBlendChanged(float value01) override;
};
