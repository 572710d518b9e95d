/*
 * Reduces a sphere's local centre and radius, under its object's scale, to a ShapeKey, through
 * which the physics core can share one built shape between equal spheres.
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
  detail::ShapeKey key;
  // The result can be ignored: a sphere has a key at every scale.
  describeShape(scale, key);
  return key.build();
}

bool SphereCollider::describeShape(const Vec3& scale, detail::ShapeKey& key) const {
  Vec3 s = glm::abs(scale);
  key.kind = detail::ShapeKey::Sphere;
  // A sphere can't stretch, so the largest axis wins: radius 0.5 under scale (1, -3, 2) gives 1.5.
  key.size[0] = std::abs(radius_) * std::max({s.x, s.y, s.z});
  // Keeps the scale's sign, unlike the radius, so a mirrored axis carries the centre to the other
  // side.
  Vec3 c = center_ * scale;
  key.center[0] = c.x;
  key.center[1] = c.y;
  key.center[2] = c.z;
  return true;
}

Bounds SphereCollider::localBounds() const { return {center_, Vec3(radius_ * 2)}; }

}  // namespace eng
