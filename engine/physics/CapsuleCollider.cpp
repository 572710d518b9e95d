/*
 * Builds a Bullet capsule along one of the three local axes from a radius and a whole height.
 * Setters store the raw value and ask for a rebuild; the values are checked and scaled only when
 * makeShape runs. localBounds works from the unscaled values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsShape.h"

namespace eng {

const TypeInfo& CapsuleCollider::staticType() {
  static const TypeInfo& t = describe<CapsuleCollider>("CapsuleCollider")
                                 .base<Collider>()
                                 .field<&CapsuleCollider::center_>("center")
                                 .field<&CapsuleCollider::radius_>("radius")
                                 .field<&CapsuleCollider::height_>("height")
                                 .field<&CapsuleCollider::direction_>("direction")
                                 .done();
  return t;
}

void CapsuleCollider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int32_t axis) {
  direction_ = axis;
  shapeChanged();
}

std::unique_ptr<detail::PhysicsShape> CapsuleCollider::makeShape(const Vec3& scale) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    Log::error("CapsuleCollider on '" + object().name() + "': direction " + std::to_string(direction_) +
               " is not an axis (0 x, 1 y, 2 z); using y");
    axis = 1;
  }
  Vec3 s = glm::abs(scale);
  // A capsule's cross-section stays round, so the larger scale of the two other axes wins. For
  // axis 1 these are components 2 and 0.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::abs(radius_) * across;
  // The straight part between the caps; a height under the diameter leaves a sphere.
  float straight = std::max(0.0f, std::abs(height_) * s[axis] - 2.0f * r);
  btCollisionShape* shape = nullptr;
  switch (axis) {
    case 0: shape = new btCapsuleShapeX(r, straight); break;
    case 2: shape = new btCapsuleShapeZ(r, straight); break;
    default: shape = new btCapsuleShape(r, straight); break;
  }
  return detail::offsetShape(shape, detail::toBt(center_ * scale));
}

Bounds CapsuleCollider::localBounds() const {
  Vec3 size(radius_ * 2);
  // The clamp keeps the index inside the vector whatever the direction holds.
  size[std::clamp(direction_, 0, 2)] = std::max(height_, radius_ * 2);
  return {center_, size};
}

}  // namespace eng
