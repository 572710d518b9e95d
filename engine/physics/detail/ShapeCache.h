#pragma once
// Built sphere and box shapes lent out to every collider of the same size, so that a clone and its
// source (and a level's many equal crates) hold one Bullet shape between them. Internal to the
// physics module.
#include <unordered_map>

#include "engine/physics/detail/PhysicsShape.h"
#include "engine/physics/detail/ShapeKey.h"

namespace eng::detail {

class ShapeCache {
 public:
  ShapeCache() = default;
  /// Shapes still held when the cache goes stay with their holders and are no longer lent out.
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  /// The shape for this key: the one already lent out, or a new one.
  ShapeUse share(const ShapeKey& key);
  /// Called by the last holder of a lent shape as it lets go.
  void forget(const PhysicsShape& shape);
  /// Shapes lent out now.
  size_t size() const { return shapes_.size(); }

 private:
  std::unordered_map<ShapeKey, PhysicsShape*, ShapeKey::Hash> shapes_;
  /// The shape lent out last: a burst of clones asks for the same one a hundred times over, and
  /// the map's lookup (a division by its bucket count among it) cost more than building a sphere.
  PhysicsShape* last_ = nullptr;
};

}  // namespace eng::detail
