#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenTrack.h"

namespace eng {

/// Carries a scene object to a world position in hops: the straight move follows the tween's ease,
/// and on top of it each of the hops lifts the object along a parabola that peaks `power` world
/// units above the line halfway through the hop.
class JumpTrack final : public TweenTrack {
 public:
  JumpTrack(SceneObject& object, const Vec3& to, float power, int jumps);
  bool begin() override;
  bool apply(float eased, float linear) override;

 private:
  Ref<SceneObject> object_;
  Vec3 from_{0};
  Vec3 to_;
  float power_;
  int jumps_;
};

}  // namespace eng
