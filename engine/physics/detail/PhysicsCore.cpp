// Sections: 1. set-up and teardown  2. components coming and going  3. building Bullet objects
// 4. body settings  5. the step (poses in, step, poses out)  6. contacts  7. the box query
#include "engine/physics/detail/PhysicsCore.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletMath.h"

namespace eng::detail {

namespace {

// Broadphase groups by role, so Bullet pairs only what can give a contact or a trigger entry: a
// dynamic body meets everything; a kinematic body meets dynamic bodies and triggers; static
// colliders meet dynamic bodies and triggers riding on bodies; a trigger needs a body on one side.
enum Group : int {
  DynamicGroup = 1,
  KinematicGroup = 2,
  StaticGroup = 4,
  StaticTriggerGroup = 8,
  BodyTriggerGroup = 16,
};
constexpr int DynamicMask = DynamicGroup | KinematicGroup | StaticGroup | StaticTriggerGroup | BodyTriggerGroup;
constexpr int KinematicMask = DynamicGroup | StaticTriggerGroup | BodyTriggerGroup;
constexpr int StaticMask = DynamicGroup | BodyTriggerGroup;
constexpr int StaticTriggerMask = DynamicGroup | KinematicGroup | BodyTriggerGroup;
constexpr int BodyTriggerMask = DynamicMask;

constexpr float MinimumMass = 1e-6f;

btVector3 inertiaOf(const btCollisionShape& shape, float mass) {
  btVector3 inertia(0, 0, 0);
  if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
    // No collider: turn like a ball of half a unit across.
    return btVector3(0.1f * mass, 0.1f * mass, 0.1f * mass);
  }
  if (shape.isConcave()) {
    // Bullet has no inertia for triangle meshes; their bounding box stands in.
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    float k = mass / 12.0f;
    return btVector3(k * (e.y() * e.y() + e.z() * e.z()), k * (e.x() * e.x() + e.z() * e.z()), k * (e.x() * e.x() + e.y() * e.y()));
  }
  shape.calculateLocalInertia(mass, inertia);
  return inertia;
}

/// The inertia of a body made of its one collider's shape alone. Clones share their source's
/// shape and keep its mass, so the shape keeps its last answer for the next of them.
btVector3 inertiaOf(PhysicsShape& shape, float mass) {
  if (shape.inertiaMass != mass) {
    shape.inertia = inertiaOf(*shape.shape, mass);
    shape.inertiaMass = mass;
  }
  return shape.inertia;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Set-up and teardown

PhysicsCore::PhysicsCore() {
  // Bullet's default pools (4,096 contact manifolds and as many collision algorithms) are laid out
  // and touched page by page when a world is made, a large share of a start's time; a level's pile
  // needs far fewer at once, and any beyond the pools come from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(toBt(gravity_));
  // Only awake objects move by themselves; static colliders that code moves get their bounds
  // refreshed by syncIn, so the step need not refresh every static box every time.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsCore::~PhysicsCore() {
  // Normally every component has gone before the world's physics; any left must not point here.
  for (auto& b : bodies_) {
    if (!b) continue;
    removeFromWorld(*b);
    b->component->record_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (!c) continue;
    if (c->object) world_->removeCollisionObject(c->object.get());
    c->component->record_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
}

size_t PhysicsCore::bodyCount() const {
  size_t n = 0;
  for (auto& b : bodies_)
    if (b && b->inWorld) ++n;
  return n;
}

void PhysicsCore::setGravity(const Vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(toBt(gravity));
  // Bodies take the world's gravity when they join; the ones already in need it now.
  for (auto& b : bodies_)
    if (b && isLive(*b)) applyGravity(*b);
}

// ---------------------------------------------------------------------------------------------
// 2. Components coming and going

void PhysicsCore::addBody(RigidBody& rb) {
  if (rb.record_) return;
  // Not make_unique: its value-initialisation would clear the Bullet body's storage first, several
  // hundred bytes that the body's constructor writes anyway.
  std::unique_ptr<BodyRecord> rec(new BodyRecord);
  rec->core = this;
  rec->component = &rb;
  rec->slot = bodies_.size();
  rb.record_ = rec.get();
  bodies_.push_back(std::move(rec));
  dirtyBodies_.push_back(bodies_.back()->slot);
  dirty_ = true;
  // Colliders already below were static or part of a body further up; they join this one. In a
  // clone's own pass nothing below is older than the clone, and its colliders' records, if made
  // yet, wait for the flush, which finds them their owner: no walk then.
  const uint64_t copy = WorldAccess::freshCopyOf(world(), rb);
  noteFreshCopy(copy);
  if (copy && freshCopyFlushes_ == flushes_) return;
  // A walk without a list. The collider's table is looked up once for the walk, not once per
  // component met.
  const TypeInfo& colliderType = Collider::staticType();
  auto markBelow = [this, &colliderType](auto& self, const SceneObject& o) -> void {
    for (auto& c : o.components())
      if (c->type().isA(colliderType))
        if (ColliderRecord* r = static_cast<Collider*>(c.get())->record_) markDirty(*r);
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  markBelow(markBelow, rb.object());
}

void PhysicsCore::noteFreshCopy(uint64_t copy) {
  if (!copy || copy == freshCopy_) return;
  freshCopy_ = copy;
  freshCopyFlushes_ = flushes_;
}

void PhysicsCore::removeBody(RigidBody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  removeFromWorld(*b);
  for (ColliderRecord* c : b->colliders) {
    c->owner = nullptr;
    c->body = nullptr;
    markDirty(*c);
  }
  for (ColliderRecord* c : b->followers) {
    // Its Bullet object remembers this body by address; it must go before the body does.
    if (c->object) {
      world_->removeCollisionObject(c->object.get());
      std::erase(standalone_, c);
    }
    c->object.reset();
    c->owner = nullptr;
    c->body = nullptr;
    c->ignoresOwner = false;
    markDirty(*c);
  }
  rb.record_ = nullptr;
  bodies_[b->slot].reset();
  holes_ = dirty_ = true;
}

void PhysicsCore::addCollider(Collider& c) {
  if (c.record_) return;
  noteFreshCopy(WorldAccess::freshCopyOf(world(), c));
  auto rec = std::make_unique<ColliderRecord>();
  rec->core = this;
  rec->component = &c;
  rec->id = ++lastColliderId_;
  rec->slot = colliders_.size();
  rec->self = &c;
  c.record_ = rec.get();
  colliders_.push_back(std::move(rec));
  dirtyColliders_.push_back(colliders_.back()->slot);
  dirty_ = true;
}

void PhysicsCore::removeCollider(Collider& c) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  detach(*r);
  c.record_ = nullptr;
  colliders_[r->slot].reset();
  holes_ = dirty_ = true;
}

BodyRecord* PhysicsCore::nearestBody(const SceneObject& from) {
  for (const SceneObject* o = &from; o; o = o->parent())
    for (auto& other : o->components())
      if (auto* rb = componentAs<RigidBody>(other.get()); rb && rb->record_) return rb->record_;
  return nullptr;
}

void PhysicsCore::parentChanged(const SceneObject& object) {
  // Only what is below the moved object can change hands, and of that only what belonged to a body
  // above it or to none: a collider below a body that moved along keeps it.
  const TypeInfo& colliderType = Collider::staticType();
  auto visit = [this, &colliderType](auto& self, const SceneObject& o) -> void {
    for (auto& c : o.components())
      if (c->type().isA(colliderType))
        if (ColliderRecord* r = static_cast<Collider*>(c.get())->record_; r && !r->dirty && nearestBody(o) != r->owner) markDirty(*r);
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  visit(visit, object);
}

void PhysicsCore::markDirty(ColliderRecord& c) {
  if (!c.dirty) dirtyColliders_.push_back(c.slot);
  c.dirty = true;
  dirty_ = true;
}

void PhysicsCore::markDirty(BodyRecord& b) {
  if (!b.shapeDirty) dirtyBodies_.push_back(b.slot);
  b.shapeDirty = true;
  dirty_ = true;
}

void PhysicsCore::detach(ColliderRecord& c) {
  if (c.object) {
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
    std::erase(standalone_, &c);
  }
  BodyRecord* b = c.owner;
  c.owner = nullptr;
  c.body = nullptr;
  c.ignoresOwner = false;
  if (!b) return;
  std::erase(b->followers, &c);
  if (std::erase(b->colliders, &c) == 0) return;
  // The body's shape points into this collider's: it waits out of the world until rebuilt.
  removeFromWorld(*b);
  if (b->body) b->body->setCollisionShape(&parked_);
  b->ownShape.reset();
  b->shape = &parked_;
  markDirty(*b);
}

void PhysicsCore::compact() {
  std::erase(bodies_, nullptr);
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot = i;
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
}

// ---------------------------------------------------------------------------------------------
// 3. Building Bullet objects

void PhysicsCore::flush() {
  if (!dirty_) return;
  dirty_ = false;
  ++flushes_;
  // Slots stay put until compact(), and removed records leave empty slots, so the lists are safe
  // to walk here. In slot order, things reach Bullet in the order they were enabled.
  std::sort(dirtyColliders_.begin(), dirtyColliders_.end());
  for (size_t i = 0; i < dirtyColliders_.size(); ++i)
    if (ColliderRecord* c = colliders_[dirtyColliders_[i]].get(); c && c->dirty) rebuildCollider(*c);
  dirtyColliders_.clear();
  // Bodies after colliders: the colliders told each body what its shape is made of.
  std::sort(dirtyBodies_.begin(), dirtyBodies_.end());
  for (size_t i = 0; i < dirtyBodies_.size(); ++i)
    if (BodyRecord* b = bodies_[dirtyBodies_[i]].get(); b && b->shapeDirty) rebuildBody(*b);
  dirtyBodies_.clear();
  if (holes_) {
    compact();
    holes_ = false;
  }
}

void PhysicsCore::rebuildCollider(ColliderRecord& c) {
  c.dirty = false;
  detach(c);
  Collider& comp = *c.component;
  Vec3 scale = comp.object().lossyScale();
  // A clone's sphere is its source's: one built shape serves both, as Bullet allows.
  if (ShapeKey key; comp.describeShape(scale, key)) c.shape = shapes_.share(key);
  else c.shape = ShapeUse(comp.makeShape(scale).release());
  c.trigger = comp.isTrigger();
  if (!c.shape) return;
  BodyRecord* owner = nearestBody(comp.object());
  c.owner = owner;
  c.body = owner ? owner->component : nullptr;
  if (owner && !c.trigger) {
    owner->colliders.push_back(&c);
    removeFromWorld(*owner);
    markDirty(*owner);
    return;
  }
  if (owner) owner->followers.push_back(&c);
  buildStandalone(c);
}

void PhysicsCore::buildStandalone(ColliderRecord& c) {
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.shape->shape.get());
  o->setUserPointer(&c);
  o->setUserIndex(ColliderKind);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  SceneObject& obj = c.component->object();
  c.lastPosition = obj.position();
  c.lastRotation = obj.rotation();
  o->setWorldTransform(toBt(c.lastPosition, c.lastRotation) * c.shape->offset);
  int group = c.trigger ? StaticTriggerGroup : StaticGroup;
  int mask = c.trigger ? StaticTriggerMask : StaticMask;
  if (c.owner) {
    // A trigger riding on a body must keep looking while static colliders around it sleep.
    group = BodyTriggerGroup;
    mask = BodyTriggerMask;
    o->forceActivationState(DISABLE_DEACTIVATION);
    if (c.owner->body) {
      o->setIgnoreCollisionCheck(c.owner->body.get(), true);
      c.ignoresOwner = true;
    }
  } else {
    // As Bullet does for static bodies: sleeping pairs of static and resting bodies are skipped.
    o->forceActivationState(ISLAND_SLEEPING);
  }
  world_->addCollisionObject(o.get(), group, mask);
  c.object = std::move(o);
  standalone_.push_back(&c);
}

void PhysicsCore::rebuildBody(BodyRecord& b) {
  b.shapeDirty = false;
  removeFromWorld(b);
  SceneObject& obj = b.component->object();
  Vec3 pos = obj.position();
  Quat rot = obj.rotation();

  std::unique_ptr<btCollisionShape> own;
  btCollisionShape* shape = nullptr;
  if (b.colliders.size() == 1 && &b.colliders[0]->component->object() == &obj && b.colliders[0]->shape->centered()) {
    // The common moving body: one centred collider on the body's object, no compound in between.
    shape = b.colliders[0]->shape->shape.get();
  } else if (b.colliders.empty()) {
    own = std::make_unique<btEmptyShape>();
    shape = own.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    btTransform toBody = toBt(pos, rot).inverse();
    for (ColliderRecord* c : b.colliders) {
      SceneObject& co = c->component->object();
      compound->addChildShape(toBody * toBt(co.position(), co.rotation()) * c->shape->offset, c->shape->shape.get());
    }
    shape = compound.get();
    own = std::move(compound);
  }

  btTransform t = toBt(pos, rot);
  bool fresh = !b.body;
  if (fresh) {
    // Bullet's constructor sets the mass and works out the turning inertia at the start pose;
    // given the body's own mass and pose it does what configure would do over again.
    float mass = b.component->isKinematic_ ? 0.0f : std::max(b.component->mass_, MinimumMass);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) inertia = own ? inertiaOf(*shape, mass) : inertiaOf(*b.colliders[0]->shape, mass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = t;
    b.body.reset(new (b.bodyStorage) btRigidBody(info));
    b.body->setLinearVelocity(toBt(b.component->velocity_));
    b.body->setAngularVelocity(toBt(b.component->angularVelocity_));
  } else {
    b.body->setCollisionShape(shape);
  }
  b.ownShape = std::move(own);
  b.shape = shape;
  if (b.ownShape && b.ownShape->isCompound()) {
    b.body->setUserPointer(&b);
    b.body->setUserIndex(CompoundBodyKind);
  } else {
    // One collider or none: contacts name that collider (or nothing) straight away.
    b.body->setUserPointer(b.colliders.empty() ? nullptr : b.colliders[0]);
    b.body->setUserIndex(ColliderKind);
  }
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  b.lastPosition = pos;
  b.lastRotation = rot;
  if (fresh && !b.component->isKinematic_) configureFresh(b);
  else configure(b);
  for (ColliderRecord* f : b.followers)
    if (f->object && !f->ignoresOwner) {
      f->object->setIgnoreCollisionCheck(b.body.get(), true);
      f->ignoresOwner = true;
    }
  addToWorld(b);
}

void PhysicsCore::addToWorld(BodyRecord& b) {
  if (b.inWorld) return;
  bool kinematic = b.component->isKinematic_;
  world_->addRigidBody(b.body.get(), kinematic ? KinematicGroup : DynamicGroup, kinematic ? KinematicMask : DynamicMask);
  b.inWorld = true;
}

void PhysicsCore::removeFromWorld(BodyRecord& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// ---------------------------------------------------------------------------------------------
// 4. Body settings

void PhysicsCore::configure(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.component->isKinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.updateInertiaTensor();
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Sets the inertia tensor at the current pose too.
    applyMass(b);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  applyGravity(b);
  applyDrag(b);
}

void PhysicsCore::configureFresh(BodyRecord& b) {
  // A body Bullet has just made is awake, not kinematic and already carries its mass; joining the
  // world gives it the world's gravity (gravity_, always), so only one that goes without is told.
  if (!b.component->useGravity_) applyGravity(b);
  applyDrag(b);
}

void PhysicsCore::reconfigure(BodyRecord& b) {
  bool was = b.inWorld;
  removeFromWorld(b);
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  configure(b);
  if (was) addToWorld(b);
}

void PhysicsCore::applyMass(BodyRecord& b) {
  if (b.component->isKinematic_) return;
  float m = std::max(b.component->mass_, MinimumMass);
  bool single = !b.ownShape && !b.colliders.empty() && b.shape == b.colliders[0]->shape->shape.get();
  b.body->setMassProps(m, single ? inertiaOf(*b.colliders[0]->shape, m) : inertiaOf(*b.shape, m));
  b.body->updateInertiaTensor();
}

void PhysicsCore::applyGravity(BodyRecord& b) {
  btRigidBody& body = *b.body;
  bool use = b.component->useGravity_;
  int flags = body.getFlags();
  body.setFlags(use ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(use ? toBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsCore::applyDrag(BodyRecord& b) {
  auto share = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  b.body->setDamping(share(b.component->drag_), share(b.component->angularDrag_));
}

// ---------------------------------------------------------------------------------------------
// 5. The step

void PhysicsCore::step(float seconds) {
  flush();
  syncIn();
  // The engine already runs fixed steps: one Bullet step of exactly that length, no substeps.
  // Its CPU time is kept so that benchmarks can set the engine's cost against Bullet's own.
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  world_->stepSimulation(seconds, 0, seconds);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  bulletCpuSeconds_ += double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
  writeBack();
}

void PhysicsCore::syncIn() {
  for (auto& rec : bodies_) {
    BodyRecord& b = *rec;
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    SceneObject& o = b.component->object();
    Vec3 p = o.position();
    Quat q = o.rotation();
    bool kinematic = b.component->isKinematic_;
    bool moved = false;
    if (p != b.lastPosition || q != b.lastRotation) {
      // Code moved the object since the last write-back: a teleport, with no sweep in between.
      btTransform t = toBt(p, q);
      body.setWorldTransform(t);
      body.setInterpolationWorldTransform(t);
      b.lastPosition = p;
      b.lastRotation = q;
      moved = true;
    }
    if (b.moveRotationPending) {
      btTransform t = body.getWorldTransform();
      t.setRotation(toBt(b.moveTarget));
      body.setWorldTransform(t);
      // A kinematic body keeps its old pose as the start of the step, so Bullet gives it the
      // spin that carries it there and it pushes what it meets.
      if (!kinematic) {
        body.setInterpolationWorldTransform(t);
        b.moveRotationPending = false;
      }
      moved = true;
    }
    if (moved && !kinematic) {
      body.updateInertiaTensor();
      body.activate(true);
    }
    b.awakeBeforeStep = body.isActive();
  }
  for (ColliderRecord* rec : standalone_) {
    ColliderRecord& c = *rec;
    SceneObject& o = c.component->object();
    Vec3 p = o.position();
    Quat q = o.rotation();
    if (p == c.lastPosition && q == c.lastRotation) continue;
    c.object->setWorldTransform(toBt(p, q) * c.shape->offset);
    world_->updateSingleAabb(c.object.get());
    c.lastPosition = p;
    c.lastRotation = q;
  }
}

void PhysicsCore::writeBack() {
  for (auto& rec : bodies_) {
    BodyRecord& b = *rec;
    if (!b.inWorld) continue;
    SceneObject& o = b.component->object();
    if (b.component->isKinematic_) {
      if (!b.moveRotationPending) continue;
      b.moveRotationPending = false;
      o.setRotation(b.moveTarget);
    } else {
      if (!b.awakeBeforeStep && !b.body->isActive()) continue;
      const btTransform& t = b.body->getWorldTransform();
      o.setPosition(toVec(t.getOrigin()));
      o.setRotation(toQuat(t.getRotation()));
    }
    // What the object reads back, not what was written: a child's pose goes through its
    // parent's matrices, and the next sync compares against exactly this.
    b.lastPosition = o.position();
    b.lastRotation = o.rotation();
  }
}

// ---------------------------------------------------------------------------------------------
// 6. Contacts

ColliderRecord* PhysicsCore::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == ColliderKind) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != CompoundBodyKind) return nullptr;
  auto* b = static_cast<BodyRecord*>(object->getUserPointer());
  // A triangle mesh inside a compound reports its triangle, not its child, index.
  if (childIndex < 0 || childIndex >= static_cast<int>(b->colliders.size())) return b->colliders.front();
  return b->colliders[static_cast<size_t>(childIndex)];
}

void PhysicsCore::collectTouches(std::vector<Touch>& out) const {
  out.clear();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    int deepest = 0;
    for (int j = 1; j < points; ++j)
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
    const btManifoldPoint& p = m->getContactPoint(deepest);
    ColliderRecord* a = colliderOf(m->getBody0(), p.m_index0);
    ColliderRecord* b = colliderOf(m->getBody1(), p.m_index1);
    if (!a || !b || a == b) continue;
    Vec3 normal = toVec(p.m_normalWorldOnB);
    if (a->id > b->id) {
      std::swap(a, b);
      normal = -normal;
    }
    Touch& t = out.emplace_back();
    t.key = (static_cast<uint64_t>(a->id) << 32) | b->id;
    t.a = a->self;
    t.b = b->self;
    t.aBody = a->body;
    t.bBody = b->body;
    t.point = toVec((p.m_positionWorldOnA + p.m_positionWorldOnB) * btScalar(0.5));
    t.normal = normal;
    t.trigger = a->trigger || b->trigger;
  }
}

// ---------------------------------------------------------------------------------------------
// 7. The box query

namespace {
struct OverlapResults : btCollisionWorld::ContactResultCallback {
  const PhysicsCore* core = nullptr;
  const btCollisionObject* query = nullptr;
  uint32_t layerMask = 0;
  std::vector<ColliderRecord*> hits;

  bool onMaskedLayer(const ColliderRecord* r) const { return Layers::mask(r->component->object().layer()) & layerMask; }

  // The layers before the narrow phase: what it found on a layer the mask leaves out would be
  // dropped below, and a query among many shapes spent most of its time there.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == query) return true;
    if (object->getUserIndex() == ColliderKind) return onMaskedLayer(static_cast<const ColliderRecord*>(object->getUserPointer()));
    if (object->getUserIndex() != CompoundBodyKind) return false;  // no collider to report
    const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
    return std::any_of(b->colliders.begin(), b->colliders.end(), [this](const ColliderRecord* r) { return onMaskedLayer(r); });
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool queryFirst = w0->getCollisionObject() == query;
    ColliderRecord* r =
        core->colliderOf(queryFirst ? w1->getCollisionObject() : w0->getCollisionObject(), queryFirst ? index1 : index0);
    if (!r || !onMaskedLayer(r)) return 0;
    if (std::find(hits.begin(), hits.end(), r) == hits.end()) hits.push_back(r);
    return 0;
  }
};
}  // namespace

std::vector<Collider*> PhysicsCore::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask) {
  flush();
  btBoxShape box(toBt(glm::abs(halfExtents)));
  btCollisionObject query;
  query.setCollisionShape(&box);
  query.setWorldTransform(toBt(center, glm::normalize(rotation)));
  OverlapResults results;
  results.core = this;
  results.query = &query;
  results.layerMask = layerMask;
  world_->contactTest(&query, results);
  // Bullet's traversal order follows its tree; the order colliders were enabled does not move.
  std::sort(results.hits.begin(), results.hits.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider*> out;
  out.reserve(results.hits.size());
  for (ColliderRecord* r : results.hits) out.push_back(r->component);
  return out;
}

}  // namespace eng::detail
