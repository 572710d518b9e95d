#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace eng {

class RigidBody;
namespace detail {
struct PhysicsShape;
struct ShapeKey;
struct ColliderRecord;
class PhysicsCore;
}  // namespace detail

/// Base of every collision shape. A collider on an object with a rigid body, or below one, becomes
/// part of the nearest such body; a collider with no body above it is static. A trigger takes no
/// part in contacts: it reports colliders that enter it (onTriggerBegin on both sides).
///
/// The physics world builds the shape at the next physics step (or query) after the collider is
/// enabled or changed through a setter, so values set right after adding it are the ones used.
/// The object's scale and layer are read at that build; call refresh() after changing them.
class Collider : public Component {
 public:
  ENG_REFLECTED();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  /// The rigid body this collider moves with as of the last build; null while static.
  RigidBody* attachedBody() const;
  /// Rebuilds the shape from the current values, scale and layer at the next step.
  void refresh();
  /// The box in the object's local space that the shape fills, from its current values (before
  /// scale); a mesh collider without a mesh fills its object's origin only.
  virtual Bounds localBounds() const = 0;

  void onEnabled() override;
  void onDisabled() override;
  // Physics components never listen to contacts, so the dispatch can pass them by.
  void onContactBegin(const Contact&) final {}
  void onContactStay(const Contact&) final {}
  void onTriggerBegin(Collider&) final {}

 protected:
  /// A shape value changed: rebuild at the next step.
  void shapeChanged() { refresh(); }

 private:
  friend class detail::PhysicsCore;
  /// The Bullet shape for these values at the object's scale (component-wise, world units); null
  /// (with a logged message) when the values cannot make a shape.
  virtual std::unique_ptr<detail::PhysicsShape> makeShape(const Vec3& scale) const = 0;
  /// A shape that a few numbers make (a sphere, a box) says them here, and colliders that say the
  /// same (a clone and its source) share one built shape; false for shapes built from data.
  virtual bool describeShape(const Vec3& /*scale*/, detail::ShapeKey& /*key*/) const { return false; }

  bool isTrigger_ = false;
  detail::ColliderRecord* record_ = nullptr;
};

}  // namespace eng
