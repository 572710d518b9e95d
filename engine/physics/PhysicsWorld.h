#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class Collider;
class Physics;
class RigidBody;
namespace detail {
class PhysicsCore;
class ContactTracker;
}  // namespace detail

/// The physics of one world: a Bullet world holding its rigid bodies and colliders. Each fixed
/// step it takes what code changed (added, removed or moved objects), steps Bullet by exactly the
/// step time, writes the moved bodies back to their objects, then hands out the step's trigger
/// entries and contacts to the components of both sides.
///
/// Cost: an awake body pays for every pair it touches. Spheres and capsules are the cheapest
/// pairs, boxes next, convex hulls dearer; triangle meshes belong to static scene geometry.
/// Resting bodies fall asleep and cost almost nothing until something wakes them.
///
/// Made on first use by Physics::of(world) and owned by that world.
class PhysicsWorld final : public WorldSystem {
 public:
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void physicsStep(float stepSeconds) override;
  void parentChanged(SceneObject& object) override;

  /// World units per second squared; (0, -9.81, 0) unless changed.
  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);

  /// Every collider on a layer of layerMask that overlaps the box (world centre, half extents,
  /// world rotation), triggers included, each once, in a stable order.
  std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                    uint32_t layerMask = 0xFFFFFFFFu);

  /// Builds the bodies and colliders enabled or changed since the last step now (steps and
  /// queries do this themselves).
  void flush();

  /// Rigid bodies in the Bullet world.
  size_t bodyCount() const;
  /// Every Bullet object: bodies plus static and trigger colliders.
  size_t collisionObjectCount() const;
  /// CPU seconds this thread spent inside Bullet's own steps since the world was made.
  double bulletCpuSeconds() const;

 private:
  friend class Physics;
  friend class RigidBody;
  friend class Collider;
  PhysicsWorld();
  /// The adapter the components register with.
  detail::PhysicsCore& core() { return *core_; }
  void dispatch();

  std::unique_ptr<detail::PhysicsCore> core_;
  std::unique_ptr<detail::ContactTracker> tracker_;
};

}  // namespace eng
