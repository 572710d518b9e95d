/*
 * Blends one transform vector of a scene object from the value found at begin() to a fixed end
 * value, answering false once the object is gone.
 */
#include "engine/tween/VectorTrack.h"

#include "engine/tween/MixExact.h"

namespace eng {

VectorTrack::VectorTrack(SceneObject& object, ObjectVector which, const Vec3& to) : object_(&object), which_(which), to_(to) {}

bool VectorTrack::begin() {
  SceneObject* o = object_.get();
  if (!o) return false;
  from_ = readVector(*o, which_);
  return true;
}

bool VectorTrack::apply(float eased, float) {
  SceneObject* o = object_.get();
  if (!o) return false;
  writeVector(*o, which_, mixExact(from_, to_, eased));
  return true;
}

}  // namespace eng
