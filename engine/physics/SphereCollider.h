#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// A sphere: the cheapest shape to collide, the one to prefer for anything that moves.
class SphereCollider : public Collider {
 public:
  ENG_REFLECTED();

  /// Local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  /// Local units; the largest axis of the object's scale applies.
  float radius() const { return radius_; }
  void setRadius(float radius);

  Bounds localBounds() const override;

 private:
  std::unique_ptr<detail::PhysicsShape> makeShape(const Vec3& scale) const override;
  bool describeShape(const Vec3& scale, detail::ShapeKey& key) const override;
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace eng
