#pragma once
// What the physics world keeps per rigid body and per collider. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/PhysicsShape.h"

namespace eng {
class RigidBody;
class Collider;
}  // namespace eng

namespace eng::detail {

class PhysicsCore;
struct ColliderRecord;

/// What a Bullet object's user index says its user pointer is. A body made of one collider points
/// at that collider, so reading a contact takes one hop, not two.
enum RecordKind : int { CompoundBodyKind = 1, ColliderKind = 2 };

/// Ends a Bullet body made in its record's own storage.
struct EndInPlace {
  void operator()(btRigidBody* body) const noexcept { body->~btRigidBody(); }
};

// A burst of clones makes a hundred of each in one frame: they come from the block pool.
struct BodyRecord : PooledBlocks {
  PhysicsCore* core = nullptr;
  RigidBody* component = nullptr;
  /// Index in the core's list.
  size_t slot = 0;
  // The Bullet body lives inside the record: Bullet's own allocation of one clears its several
  // hundred bytes from the heap, for every clone of a burst.
  alignas(btRigidBody) unsigned char bodyStorage[sizeof(btRigidBody)];
  std::unique_ptr<btRigidBody, EndInPlace> body;
  /// A compound or empty shape the body owns; null when it uses its single collider's shape.
  std::unique_ptr<btCollisionShape> ownShape;
  btCollisionShape* shape = nullptr;
  // From the pool too: every body of a burst lists its one collider.
  /// Solid colliders in compound child order.
  std::vector<ColliderRecord*, PoolAllocator<ColliderRecord*>> colliders;
  /// Trigger colliders that ride along as objects of their own.
  std::vector<ColliderRecord*, PoolAllocator<ColliderRecord*>> followers;
  /// The object's world pose as the last sync or write-back left it; anything else is a teleport.
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1, 0, 0, 0};
  Quat moveTarget{1, 0, 0, 0};
  bool moveRotationPending = false;
  /// Awake when the step began: its last move is written back even if it fell asleep in the step.
  bool awakeBeforeStep = false;
  bool shapeDirty = true;
  bool inWorld = false;
};
static_assert(sizeof(BodyRecord) <= BlockPool::LargestPooled,
              "a body's record, its Bullet body inside, is meant to come from the pool");

struct ColliderRecord : PooledBlocks {
  PhysicsCore* core = nullptr;
  Collider* component = nullptr;
  size_t slot = 0;
  /// Never reused, so a pair key cannot outlive its colliders and match a new pair.
  uint32_t id = 0;
  BodyRecord* owner = nullptr;
  ShapeUse shape;
  /// Static and trigger colliders are Bullet objects of their own.
  std::unique_ptr<btCollisionObject> object;
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1, 0, 0, 0};
  // Handles to the component and its body, kept ready for the step's contact lists.
  Ref<Collider> self;
  Ref<RigidBody> body;
  bool trigger = false;
  bool dirty = true;
  /// A trigger riding on a body has been told to ignore that body.
  bool ignoresOwner = false;
};

}  // namespace eng::detail
