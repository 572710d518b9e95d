#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

using detail::ContactTracker;
using detail::Touch;

PhysicsWorld::PhysicsWorld() : core_(std::make_unique<detail::PhysicsCore>()), tracker_(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return core_->gravity(); }
void PhysicsWorld::setGravity(const Vec3& gravity) { core_->setGravity(gravity); }
void PhysicsWorld::flush() { core_->flush(); }
size_t PhysicsWorld::bodyCount() const { return core_->bodyCount(); }
size_t PhysicsWorld::collisionObjectCount() const { return core_->objectCount(); }
double PhysicsWorld::bulletCpuSeconds() const { return core_->bulletCpuSeconds(); }

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask) {
  return core_->overlapBox(center, halfExtents, rotation, layerMask);
}

void PhysicsWorld::parentChanged(SceneObject& object) { core_->parentChanged(object); }

void PhysicsWorld::physicsStep(float stepSeconds) {
  core_->step(stepSeconds);
  // Lists first, calls after: handlers may add, move or destroy objects, which must not happen
  // while Bullet's manifolds are being read.
  core_->collectTouches(tracker_->touches());
  tracker_->classify();
  dispatch();
}

namespace {

// Runs `call` for every enabled component of the collider's object and, when its body sits on
// another object, of that object too. `stillThere` is asked after each call: once a handler has
// destroyed either side of the pair (and with it these objects), the rest hear nothing of it.
// Components whose type leaves the hook alone are passed over: most of a shape's hear nothing.
template <class F, class G>
void toReceivers(Collider& own, RigidBody* body, Hook hook, F&& call, G&& stillThere) {
  SceneObject* objects[2] = {&own.object(), body && &body->object() != &own.object() ? &body->object() : nullptr};
  for (SceneObject* o : objects) {
    if (!o) continue;
    // Indexed, and the size re-read after every call: a handler may add or remove components.
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* comp = o->components()[i].get();
      if (!comp->overrides(hook) || comp == &own || comp == body || !comp->isActiveAndEnabled() || comp->isBeingDestroyed()) continue;
      call(*comp);
      if (!stillThere()) return;
    }
  }
}

void deliverContact(const Touch& t, bool sideA, bool begin) {
  const Ref<Collider>& ownRef = sideA ? t.a : t.b;
  const Ref<Collider>& otherRef = sideA ? t.b : t.a;
  const Ref<RigidBody>& otherBodyRef = sideA ? t.bBody : t.aBody;
  Contact c;
  c.ownCollider = ownRef.get();
  c.otherCollider = otherRef.get();
  if (!c.ownCollider || !c.otherCollider) return;
  c.otherBody = otherBodyRef.get();
  c.otherObject = c.otherBody ? &c.otherBody->object() : &c.otherCollider->object();
  c.point = t.point;
  c.normal = sideA ? t.normal : -t.normal;
  const Ref<RigidBody>& ownBodyRef = sideA ? t.aBody : t.bBody;
  RigidBody* ownBody = ownBodyRef.get();
  toReceivers(
      *c.ownCollider, ownBody, begin ? Hook::ContactBegin : Hook::ContactStay,
      [&](Component& comp) {
        if (begin) comp.onContactBegin(c);
        else comp.onContactStay(c);
      },
      [&] { return ownRef.get() && otherRef.get() && otherBodyRef.get() == c.otherBody && ownBodyRef.get() == ownBody; });
}

void deliverTrigger(const Ref<Collider>& ownRef, const Ref<RigidBody>& ownBody, const Ref<Collider>& otherRef) {
  Collider* own = ownRef.get();
  Collider* other = otherRef.get();
  if (!own || !other) return;
  RigidBody* body = ownBody.get();
  toReceivers(
      *own, body, Hook::TriggerBegin, [&](Component& comp) { comp.onTriggerBegin(*other); },
      [&] { return ownRef.get() && otherRef.get() && ownBody.get() == body; });
}

}  // namespace

void PhysicsWorld::dispatch() {
  for (const ContactTracker::Event& e : tracker_->events()) {
    const Touch& t = tracker_->touch(e.touch);
    switch (e.kind) {
      case ContactTracker::Kind::TriggerEnter:
        // Both sides hear it: the trigger's object learns who came in, the other who it entered.
        deliverTrigger(t.a, t.aBody, t.b);
        deliverTrigger(t.b, t.bBody, t.a);
        break;
      case ContactTracker::Kind::ContactBegin:
      case ContactTracker::Kind::ContactStay: {
        bool begin = e.kind == ContactTracker::Kind::ContactBegin;
        deliverContact(t, true, begin);
        deliverContact(t, false, begin);
        break;
      }
    }
  }
}

}  // namespace eng
