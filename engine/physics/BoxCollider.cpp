/*
 * Feeds a box to the physics: the setters store local values and request a rebuild, and makeShape
 * later turns them into a Bullet box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Type.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsShape.h"

namespace eng {

const TypeInfo& BoxCollider::staticType() {
  static const TypeInfo& t = describe<BoxCollider>("BoxCollider")
                                 .base<Collider>()
                                 .field<&BoxCollider::center_>("center")
                                 .field<&BoxCollider::size_>("size")
                                 .done();
  return t;
}

void BoxCollider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  shapeChanged();
}

std::unique_ptr<detail::PhysicsShape> BoxCollider::makeShape(const Vec3& scale) const {
  // Bullet takes half extents, so size 2 at scale -3 gives |2 * -3| * 0.5 = 3. The centre keeps
  // the sign, so a mirrored object mirrors its offset.
  return detail::offsetShape(new btBoxShape(detail::toBt(glm::abs(size_ * scale) * 0.5f)), detail::toBt(center_ * scale));
}

}  // namespace eng
