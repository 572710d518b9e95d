#include "engine/tween/JumpTrack.h"

#include <cmath>

#include "engine/tween/MixExact.h"

namespace eng {

JumpTrack::JumpTrack(SceneObject& object, const Vec3& to, float power, int jumps)
    : object_(&object), to_(to), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

bool JumpTrack::begin() {
  SceneObject* o = object_.get();
  if (!o) return false;
  from_ = o->position();
  return true;
}

bool JumpTrack::apply(float eased, float linear) {
  SceneObject* o = object_.get();
  if (!o) return false;
  // The hops run on linear time so that they stay evenly spaced whatever the ease does.
  float hop = linear * static_cast<float>(jumps_);
  float f = hop - std::floor(hop);
  Vec3 p = mixExact(from_, to_, eased);
  p.y += power_ * 4.0f * f * (1.0f - f);
  o->setPosition(p);
  return true;
}

}  // namespace eng
