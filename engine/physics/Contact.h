#pragma once
#include "engine/core/Math.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

/// One touching pair as one side sees it, handed to onContactBegin / onContactStay right after the
/// physics step. The pointers are valid for the call only; keep a Ref to hold on to anything.
struct Contact {
  /// The collider on the other side.
  Collider* otherCollider = nullptr;
  /// The other side's scene object: the object of its rigid body, or the collider's own object
  /// when the other collider is static.
  SceneObject* otherObject = nullptr;
  /// The other side's rigid body; null for a static collider.
  RigidBody* otherBody = nullptr;
  /// This side's collider (on the receiving object or on a child of its body).
  Collider* ownCollider = nullptr;
  /// World point between the two surfaces, at the deepest point of the pair.
  Vec3 point{0.0f};
  /// Unit world direction from the other collider toward this one (the way this side is pushed).
  Vec3 normal{0.0f};
};

}  // namespace eng
