#pragma once
// The Bullet side of a PhysicsWorld: the Bullet world, one record per rigid body and collider,
// building them, moving poses in and out around each step, reading contacts and queries.
// Internal to the physics module.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/ShapeCache.h"

namespace eng {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace eng

namespace eng::detail {

class PhysicsCore {
 public:
  PhysicsCore();
  ~PhysicsCore();
  PhysicsCore(const PhysicsCore&) = delete;
  PhysicsCore& operator=(const PhysicsCore&) = delete;

  // Components come and go; their Bullet objects are built at the next flush.
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void markDirty(ColliderRecord& collider);
  void markDirty(BodyRecord& body);
  /// An object moved to another parent: a collider below it whose nearest body is now another one
  /// (or none) is rebuilt at the next flush, into that body or standing alone.
  void parentChanged(const SceneObject& object);

  /// A built body whose shape is current; settings can go straight to Bullet.
  bool isLive(const BodyRecord& body) const { return body.body && !body.shapeDirty; }
  /// Mass, kinematic flag, gravity and drag from the component (the body leaves and rejoins the
  /// world, so its pairs are looked at afresh).
  void reconfigure(BodyRecord& body);
  /// Mass only; the body stays in the world.
  void applyMass(BodyRecord& body);
  void applyGravity(BodyRecord& body);
  void applyDrag(BodyRecord& body);

  void flush();
  /// Flush, take teleports and rotation moves in, step Bullet once by exactly seconds, write the
  /// moved bodies back to their objects.
  void step(float seconds);
  double bulletCpuSeconds() const { return bulletCpuSeconds_; }
  /// The colliders touching after the step.
  void collectTouches(std::vector<Touch>& out) const;
  std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask);

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& gravity);
  size_t bodyCount() const;
  size_t objectCount() const { return static_cast<size_t>(world_->getNumCollisionObjects()); }

  /// The collider a Bullet object (and compound child) stands for.
  ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex) const;

 private:
  double bulletCpuSeconds_ = 0;
  void rebuildCollider(ColliderRecord& collider);
  /// The nearest body up the hierarchy from o that takes part (a disabled one is passed over).
  static BodyRecord* nearestBody(const SceneObject& o);
  void rebuildBody(BodyRecord& body);
  void buildStandalone(ColliderRecord& collider);
  void configure(BodyRecord& body);
  /// configure for a dynamic body just built with its mass.
  void configureFresh(BodyRecord& body);
  void detach(ColliderRecord& collider);
  void addToWorld(BodyRecord& body);
  void removeFromWorld(BodyRecord& body);
  void compact();
  void syncIn();
  void writeBack();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  /// Where a body waits while the collider shape it used is gone and it is out of the world.
  btEmptyShape parked_;
  /// Declared before the records, whose shapes it lends, so it goes after them.
  ShapeCache shapes_;
  // Creation order; removals leave holes that the next flush closes.
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  /// Slots of records to (re)build at the next flush.
  std::vector<size_t> dirtyColliders_, dirtyBodies_;
  /// Colliders that are Bullet objects of their own (static and trigger ones), in build order.
  std::vector<ColliderRecord*> standalone_;
  uint32_t lastColliderId_ = 0;
  // The clone whose copies last came (WorldAccess::freshCopyOf) and the number of flushes then:
  // while both hold, its colliders' records were all made since and are still waiting to be built.
  void noteFreshCopy(uint64_t copy);
  uint64_t freshCopy_ = 0;
  uint64_t freshCopyFlushes_ = 0;
  uint64_t flushes_ = 0;
  bool dirty_ = false;
  bool holes_ = false;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace eng::detail
