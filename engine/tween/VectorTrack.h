#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ObjectVector.h"
#include "engine/tween/TweenTrack.h"

namespace eng {

/// Moves a scene object's position, local position or scale in a straight line to a value.
class VectorTrack final : public TweenTrack {
 public:
  VectorTrack(SceneObject& object, ObjectVector which, const Vec3& to);
  bool begin() override;
  bool apply(float eased, float linear) override;

 private:
  Ref<SceneObject> object_;
  ObjectVector which_;
  Vec3 from_{0};
  Vec3 to_;
};

}  // namespace eng
