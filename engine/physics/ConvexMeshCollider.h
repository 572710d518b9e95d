#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class Mesh;

/// The convex hull of a point cloud in local space: the positions of `mesh` when one is set, else
/// `points`. Points inside the hull are dropped when it is built; still, a hull costs more per
/// contact than a sphere or a capsule.
class ConvexMeshCollider : public Collider {
 public:
  ENG_REFLECTED();

  const std::vector<Vec3>& points() const { return points_; }
  void setPoints(std::vector<Vec3> points);
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  /// The hull of the mesh's positions as they are now (a baked mesh follows a morph).
  void setMesh(std::shared_ptr<Mesh> mesh);

  Bounds localBounds() const override;

 private:
  std::unique_ptr<detail::PhysicsShape> makeShape(const Vec3& scale) const override;
  std::vector<Vec3> points_;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
