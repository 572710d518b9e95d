/*
 * Maps an ObjectVector choice to the matching getter or setter of a scene object, so that one
 * track class can drive any of the three transform vectors.
 */
#include "engine/tween/ObjectVector.h"

#include "engine/core/SceneObject.h"

namespace eng {

Vec3 readVector(const SceneObject& object, ObjectVector which) {
  switch (which) {
    case ObjectVector::Position: return object.position();
    case ObjectVector::LocalPosition: return object.localPosition();
    case ObjectVector::LocalScale: return object.localScale();
  }
  // Reached only when `which` holds none of the three enumerators.
  return {};
}

void writeVector(SceneObject& object, ObjectVector which, const Vec3& value) {
  switch (which) {
    case ObjectVector::Position: object.setPosition(value); break;
    case ObjectVector::LocalPosition: object.setLocalPosition(value); break;
    case ObjectVector::LocalScale: object.setLocalScale(value); break;
  }
}

}  // namespace eng
