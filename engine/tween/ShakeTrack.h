#pragma once
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ObjectVector.h"
#include "engine/tween/TweenTrack.h"

namespace eng {

/// Shakes a scene object's local position or scale about the value it had when the shake began,
/// and leaves it exactly there at the end. The shake runs through vibrato × seconds (at least 2)
/// straight strokes between random offsets of up to `strength` per axis; each stroke heads roughly
/// back the way the last one came, turned by up to `randomness` degrees. With fadeOut the offsets
/// shrink linearly towards the end.
class ShakeTrack final : public TweenTrack {
 public:
  ShakeTrack(SceneObject& object, ObjectVector which, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut,
             std::mt19937& random);
  bool begin() override;
  bool apply(float eased, float linear) override;

 private:
  Ref<SceneObject> object_;
  ObjectVector which_;
  Vec3 start_{0};
  /// Offsets from the start value at each stroke's end; the first and last are zero.
  std::vector<Vec3> offsets_;
};

}  // namespace eng
