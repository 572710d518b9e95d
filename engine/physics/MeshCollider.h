#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class Mesh;

/// A triangle mesh for scene geometry, static or under a kinematic body: the triangles of `mesh`
/// when one is set, else `vertices` and `indices`. Triangles collide on their surface only; under
/// a moving (dynamic) body use a ConvexMeshCollider instead.
class MeshCollider : public Collider {
 public:
  ENG_REFLECTED();

  const std::vector<Vec3>& vertices() const { return vertices_; }
  /// Three vertex indices per triangle.
  const std::vector<int32_t>& indices() const { return indices_; }
  void setTriangles(std::vector<Vec3> vertices, std::vector<int32_t> indices);
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  /// The mesh's triangles as they are now (a baked mesh follows a morph).
  void setMesh(std::shared_ptr<Mesh> mesh);

  Bounds localBounds() const override;

 private:
  std::unique_ptr<detail::PhysicsShape> makeShape(const Vec3& scale) const override;
  std::vector<Vec3> vertices_;
  std::vector<int32_t> indices_;
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace eng
