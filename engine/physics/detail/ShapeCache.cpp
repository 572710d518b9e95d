/*
 * Lends one counted shape to all colliders with equal keys: share finds or builds it, and the last
 * ShapeRelease has forget drop the map's uncounted pointer before the shape is freed.
 */
#include "engine/physics/detail/ShapeCache.h"

#include "engine/physics/detail/BulletMath.h"

namespace eng::detail {

size_t ShapeKey::Hash::operator()(const ShapeKey& key) const noexcept {
  uint32_t words[7];
  std::memcpy(words, &key, sizeof(words));
  uint64_t h = 1469598103934665603ull;
  for (uint32_t w : words) h = (h ^ w) * 1099511628211ull;
  // Multiplying carries bits only upward, so the high bits are folded back into the low ones.
  return static_cast<size_t>(h ^ (h >> 29));
}

std::unique_ptr<PhysicsShape> ShapeKey::build() const {
  btVector3 offset(center[0], center[1], center[2]);
  if (kind == Box) return offsetShape(new btBoxShape(btVector3(size[0], size[1], size[2])), offset);
  return offsetShape(new btSphereShape(size[0]), offset);
}

void ShapeRelease::operator()(PhysicsShape* shape) const noexcept {
  if (--shape->users > 0) return;
  if (shape->cache) shape->cache->forget(*shape);
  delete shape;
}

ShapeCache::~ShapeCache() {
  // Holders may let go later; a null cache keeps them from calling into this destroyed one.
  for (auto& [key, shape] : shapes_) shape->cache = nullptr;
}

ShapeUse ShapeCache::share(const ShapeKey& key) {
  if (last_ && last_->key == key) {
    ++last_->users;
    return ShapeUse(last_);
  }
  if (auto it = shapes_.find(key); it != shapes_.end()) {
    last_ = it->second;
    ++last_->users;
    return ShapeUse(last_);
  }
  ShapeUse made(key.build().release());
  shapes_.emplace(key, made.get());
  made->cache = this;
  made->key = key;
  last_ = made.get();
  return made;
}

void ShapeCache::forget(const PhysicsShape& shape) {
  // Otherwise the next share would compare its key with a freed shape's.
  if (last_ == &shape) last_ = nullptr;
  shapes_.erase(shape.key);
}

}  // namespace eng::detail
