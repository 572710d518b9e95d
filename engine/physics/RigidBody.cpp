/*
 * Holds a body's authored settings and forwards changes to Bullet through the record that
 * PhysicsCore attaches on enable. The Bullet body itself is built at the next flush, which reads
 * the fields, so values set before then are not lost. Poses take another path: they are written to
 * the scene object, and the next step compares it with the last known pose.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

using detail::toBt;
using detail::toVec;

const TypeInfo& RigidBody::staticType() {
  static const TypeInfo& t = describe<RigidBody>("RigidBody")
                                 .base<Component>()
                                 .field<&RigidBody::mass_>("mass")
                                 .field<&RigidBody::isKinematic_>("isKinematic")
                                 .field<&RigidBody::useGravity_>("useGravity")
                                 .field<&RigidBody::drag_>("drag")
                                 .field<&RigidBody::angularDrag_>("angularDrag")
                                 .done();
  return t;
}

RigidBody::~RigidBody() {
  // A world torn down frees components without hooks; the physics must not keep this one.
  if (record_) record_->core->removeBody(*this);
}

void RigidBody::onEnabled() { Physics::of(world()).core().addBody(*this); }

void RigidBody::onDisabled() {
  // removeBody clears record_, so the destructor finds nothing left to remove after a normal
  // disable.
  if (record_) record_->core->removeBody(*this);
}

void RigidBody::setMass(float kilograms) {
  mass_ = kilograms;
  // applyMass reads mass_ back through the record, so the field must be stored first.
  if (record_ && record_->core->isLive(*record_)) record_->core->applyMass(*record_);
}

void RigidBody::setKinematic(bool kinematic) {
  // reconfigure zeroes both velocities, so without this return a call that changes nothing would
  // stop a moving body.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (record_ && record_->core->isLive(*record_)) record_->core->reconfigure(*record_);
}

void RigidBody::setUseGravity(bool use) {
  useGravity_ = use;
  if (record_ && record_->core->isLive(*record_)) record_->core->applyGravity(*record_);
}

void RigidBody::setDrag(float drag) {
  drag_ = drag;
  // The clamp to 0..1 happens in applyDrag: a drag of 1.5 damps as 1, while drag() still returns
  // 1.5.
  if (record_ && record_->core->isLive(*record_)) record_->core->applyDrag(*record_);
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (record_ && record_->core->isLive(*record_)) record_->core->applyDrag(*record_);
}

Vec3 RigidBody::velocity() const {
  if (record_ && record_->body) return toVec(record_->body->getLinearVelocity());
  // The last value set by code; the step does not write simulated velocity back here.
  return velocity_;
}

void RigidBody::setVelocity(const Vec3& velocity) {
  if (isKinematic_) return;
  velocity_ = velocity;
  if (record_ && record_->body) {
    record_->body->setLinearVelocity(toBt(velocity));
    // Bullet does not move a sleeping body, so it is woken to act on the new velocity.
    record_->body->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (record_ && record_->body) return toVec(record_->body->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& velocity) {
  if (isKinematic_) return;
  angularVelocity_ = velocity;
  if (record_ && record_->body) {
    record_->body->setAngularVelocity(toBt(velocity));
    record_->body->activate(true);
  }
}

Vec3 RigidBody::position() const { return object().position(); }
Quat RigidBody::rotation() const { return object().rotation(); }

// The next step sees the object away from where the body was left and teleports the body.
void RigidBody::setPosition(const Vec3& world) { object().setPosition(world); }
void RigidBody::setRotation(const Quat& world) { object().setRotation(world); }

void RigidBody::moveRotation(const Quat& world) {
  if (!record_) {
    // Not simulated (disabled): nothing sweeps, the object just turns.
    object().setRotation(world);
    return;
  }
  record_->moveTarget = glm::normalize(world);
  // syncIn applies the target in the next step; another call before that replaces it. The object
  // keeps its old rotation until writeBack.
  record_->moveRotationPending = true;
}

}  // namespace eng
