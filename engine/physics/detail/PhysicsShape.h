#pragma once
// A built collision shape and the data Bullet keeps pointers into. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"

namespace eng::detail {

struct PhysicsShape : PooledBlocks {
  // Triangle meshes: Bullet reads the triangles from these arrays for the shape's whole life, so
  // they are declared first and outlive the shape.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
  /// The shape's frame in the collider object's frame (the collider's centre, scaled).
  btTransform offset = btTransform::getIdentity();

  bool centered() const { return offset.getOrigin().isZero(); }
};

/// Takes ownership of a shape standing at a local centre.
std::unique_ptr<PhysicsShape> offsetShape(btCollisionShape* shape, const btVector3& center);

}  // namespace eng::detail
