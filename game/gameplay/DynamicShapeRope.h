#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/AnimationCurve.h"
#include "game/gameplay/IShapeBlendChanged.h"

class Rope;

/// Sits beside a rope below a shape and sets the rope's length from the shape's blend value, so
/// the rope lengthens or shortens as the player morphs the shapes.
class DynamicShapeRope : public eng::Component, public IShapeBlendChanged {
 public:
  ENG_REFLECTED();

  /// Rope length at curve value 1, world units.
  float maxLength = 1;
  /// Rope length at curve value 0, world units.
  float minLength = 0.1f;
  /// Blend value (0..1) to the share of the way from minLength to maxLength.
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  /// The rope on this object, found when created.
  eng::Ref<::Rope> rope;

  /// Rope length = minLength..maxLength at the curve's value (clamped to 0..1) at value01.
  void OnShapeBlendChanged(float value01) override;

  void onCreated() override;
};
