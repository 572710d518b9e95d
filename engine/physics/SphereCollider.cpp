/*
 * Describes a sphere by a local centre and radius and builds its Bullet shape for a given scale.
 * The setters store the value before calling shapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Type.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsShape.h"

namespace eng {

const TypeInfo& SphereCollider::staticType() {
  static const TypeInfo& t = describe<SphereCollider>("SphereCollider")
                                 .base<Collider>()
                                 .field<&SphereCollider::center_>("center")
                                 .field<&SphereCollider::radius_>("radius")
                                 .done();
  return t;
}

void SphereCollider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<detail::PhysicsShape> SphereCollider::makeShape(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  // One radius cannot follow uneven scale, so the largest axis wins: 0.5 at scale (1, -3, 2) gives
  // 1.5.
  float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
  return detail::offsetShape(new btSphereShape(r), detail::toBt(center_ * scale));
}

}  // namespace eng
