/*
 * Calls staticType() on the rigid body, the collider base and the shapes. RigidBody and
 * SphereCollider keep their table in a function-local static, so a repeated call builds nothing
 * new.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexMeshCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void registerPhysicsTypes() {
  RigidBody::staticType();
  Collider::staticType();
  BoxCollider::staticType();
  SphereCollider::staticType();
  CapsuleCollider::staticType();
  ConvexMeshCollider::staticType();
  MeshCollider::staticType();
}

}  // namespace eng
