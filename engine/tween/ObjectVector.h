#pragma once
#include "engine/core/Math.h"

namespace eng {

class SceneObject;

/// The vector of a scene object's transform that a tween moves.
enum class ObjectVector { Position, LocalPosition, LocalScale };

Vec3 readVector(const SceneObject& object, ObjectVector which);
void writeVector(SceneObject& object, ObjectVector which, const Vec3& value);

}  // namespace eng
