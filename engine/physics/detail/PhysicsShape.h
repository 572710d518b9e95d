#pragma once
// A built collision shape and the data Bullet keeps pointers into. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/physics/detail/ShapeKey.h"

namespace eng::detail {

class ShapeCache;
struct PhysicsShape;

/// Lets go of one hold on a shape; the last holder frees it.
struct ShapeRelease {
  void operator()(PhysicsShape* shape) const noexcept;
};
/// A collider's hold on its built shape, which colliders of equal sphere or box share.
using ShapeUse = std::unique_ptr<PhysicsShape, ShapeRelease>;

struct PhysicsShape : PooledBlocks {
  // Triangle meshes: Bullet reads the triangles from these arrays for the shape's whole life, so
  // they are declared first and outlive the shape.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
  /// The shape's frame in the collider object's frame (the collider's centre, scaled).
  btTransform offset = btTransform::getIdentity();
  /// Colliders holding the shape, and the cache that lends it out with its key (null when the
  /// shape is the one collider's own).
  uint32_t users = 1;
  ShapeCache* cache = nullptr;
  ShapeKey key;
  /// The last mass a body of this shape alone asked the inertia for, and the answer (no mass yet).
  float inertiaMass = -1;
  btVector3 inertia{0, 0, 0};

  bool centered() const { return offset.getOrigin().isZero(); }
};

/// Takes ownership of a shape standing at a local centre.
std::unique_ptr<PhysicsShape> offsetShape(btCollisionShape* shape, const btVector3& center);

}  // namespace eng::detail
