#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"

namespace eng {

/// A capsule along one local axis: nearly as cheap as a sphere, for long moving things.
class CapsuleCollider : public Collider {
 public:
  ENG_REFLECTED();

  /// Local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  /// Local units.
  float radius() const { return radius_; }
  void setRadius(float radius);
  /// Whole length including both caps, local units; never less than the diameter.
  float height() const { return height_; }
  void setHeight(float height);
  /// The local axis it lies along: 0 x, 1 y, 2 z.
  int32_t direction() const { return direction_; }
  void setDirection(int32_t axis);

  Bounds localBounds() const override;

 private:
  std::unique_ptr<detail::PhysicsShape> makeShape(const Vec3& scale) const override;
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int32_t direction_ = 1;
};

}  // namespace eng
