/*
 * Builds a box shape from a local centre and full edge lengths. Setters ask for a rebuild, and
 * makeShape goes through the same key as describeShape, so a shared box and one built alone come
 * from the same numbers.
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
  detail::ShapeKey key;
  describeShape(scale, key);
  return key.build();
}

bool BoxCollider::describeShape(const Vec3& scale, detail::ShapeKey& key) const {
  // The key takes half edges, and a mirrored scale must not make them negative: size 2 at scale -3
  // gives a half edge of 3. The centre keeps its sign, so it mirrors with the object.
  Vec3 half = glm::abs(size_ * scale) * 0.5f;
  Vec3 c = center_ * scale;
  key.kind = detail::ShapeKey::Box;
  for (int i = 0; i < 3; ++i) {
    key.size[i] = half[i];
    key.center[i] = c[i];
  }
  return true;
}

Bounds BoxCollider::localBounds() const { return {center_, size_}; }

}  // namespace eng
