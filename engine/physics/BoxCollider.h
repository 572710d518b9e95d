#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// A box around a centre in the object's local space.
class BoxCollider : public Collider {
 public:
  ENG_REFLECTED();

  /// Local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  /// Full edge lengths in local units (before the object's scale).
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);

  Bounds localBounds() const override;

 private:
  std::unique_ptr<detail::PhysicsShape> makeShape(const Vec3& scale) const override;
  bool describeShape(const Vec3& scale, detail::ShapeKey& key) const override;
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace eng
