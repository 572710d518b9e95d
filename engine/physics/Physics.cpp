/*
 * Finds a world's physics, making it on first use, and sends box queries to the current world's.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

PhysicsWorld& Physics::of(World& world) {
  if (auto* p = world.system<PhysicsWorld>()) return *p;
  // PhysicsWorld's constructor is private and befriends this class, so std::make_unique could not
  // call it.
  return static_cast<PhysicsWorld&>(world.ownSystem(std::unique_ptr<WorldSystem>(new PhysicsWorld())));
}

PhysicsWorld& Physics::current() { return of(World::current()); }

std::vector<Collider*> Physics::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask) {
  return current().overlapBox(center, halfExtents, rotation, layerMask);
}

}  // namespace eng
