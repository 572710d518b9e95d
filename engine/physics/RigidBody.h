#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

namespace detail {
struct BodyRecord;
class PhysicsCore;
}  // namespace detail

/// Makes its object a physical body: the colliders on the object and below it (down to the next
/// rigid body) are its shape. A dynamic body is moved by the physics step, which writes its pose
/// back to the object; a kinematic body stays where code puts it and pushes dynamic bodies.
/// Moving the object by code teleports the body at the next step. The centre of mass is the
/// object's origin.
///
/// The fields are authored values; set them through the setters at run time so the body follows.
class RigidBody : public Component {
 public:
  ENG_REFLECTED();
  ~RigidBody() override;

  /// Kilograms (a dynamic body weighs at least a milligram).
  float mass() const { return mass_; }
  void setMass(float kilograms);
  bool isKinematic() const { return isKinematic_; }
  /// Switching to kinematic stops the body; switching back lets physics move it from rest.
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  /// Share of linear speed lost per second, 0..1.
  float drag() const { return drag_; }
  void setDrag(float drag);
  /// Share of spin lost per second, 0..1.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  /// World units per second.
  Vec3 velocity() const;
  /// Sets the velocity directly (whatever the mass); ignored while kinematic.
  void setVelocity(const Vec3& velocity);
  /// Radians per second about the world axes.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& velocity);

  /// The object's world position and rotation (where the last step left the body).
  Vec3 position() const;
  Quat rotation() const;
  /// Teleports the body (and its object) without sweeping through what lies between; Bullet
  /// takes the new pose at the next step.
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  /// Turns the body to the world rotation during the next physics step. A kinematic body sweeps
  /// there, pushing what it meets; a dynamic one starts the step at that rotation and keeps its
  /// spin, so a body at rest ends the step exactly there.
  void moveRotation(const Quat& world);

  void onEnabled() override;
  void onDisabled() override;
  // Physics components never listen to contacts, so the dispatch can pass them by.
  void onContactBegin(const Contact&) final {}
  void onContactStay(const Contact&) final {}
  void onTriggerBegin(Collider&) final {}

 private:
  friend class detail::PhysicsCore;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  // Held until the body exists (set in the frame it was added).
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace eng
