/*
 * Ties a collider to the physics core for as long as it is enabled: enabling adds it, disabling or
 * destruction removes it, and a change in between only marks its record dirty for a later rebuild.
 * A null record_ means the core does not hold it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

const TypeInfo& Collider::staticType() {
  static const TypeInfo& t = describe<Collider>("Collider").base<Component>().field<&Collider::isTrigger_>("isTrigger").done();
  return t;
}

Collider::~Collider() {
  // A world torn down frees components without hooks; the physics must not keep this one.
  if (record_) record_->core->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  refresh();
}

RigidBody* Collider::attachedBody() const { return record_ && record_->owner ? record_->owner->component : nullptr; }

void Collider::refresh() {
  // Without a record there is nothing to mark.
  if (record_) record_->core->markDirty(*record_);
}

void Collider::onEnabled() { Physics::of(world()).core().addCollider(*this); }

void Collider::onDisabled() {
  if (record_) record_->core->removeCollider(*this);
}

namespace detail {

// Takes ownership of shape, so callers pass a fresh one and never delete it. The centre must
// already be scaled.
std::unique_ptr<PhysicsShape> offsetShape(btCollisionShape* shape, const btVector3& center) {
  auto s = std::make_unique<PhysicsShape>();
  s->shape.reset(shape);
  s->offset.setOrigin(center);
  return s;
}

}  // namespace detail

}  // namespace eng
