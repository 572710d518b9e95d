#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class World;
class Collider;

/// Where code reaches the physics of a world.
class Physics {
 public:
  /// The physics of that world, made and handed to the world on first use.
  static PhysicsWorld& of(World& world);
  /// The physics of the current world.
  static PhysicsWorld& current();
  /// PhysicsWorld::overlapBox on the current world.
  static std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                           uint32_t layerMask = 0xFFFFFFFFu);
};

/// Shortcut for Physics::current().
inline PhysicsWorld& physics() { return Physics::current(); }

}  // namespace eng
