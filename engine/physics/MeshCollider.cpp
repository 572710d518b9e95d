/*
 * Builds a Bullet triangle mesh from a render mesh, or from the collider's own vertices and
 * indices when none is set. makeShape copies and checks the indices, copies the scaled vertices,
 * and then lays Bullet's view over both arrays. The result owns its copies, so later edits to the
 * source show only after a rebuild.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsShape.h"
#include "engine/render/Mesh.h"

namespace eng {

const TypeInfo& MeshCollider::staticType() {
  static const TypeInfo& t = describe<MeshCollider>("MeshCollider")
                                 .base<Collider>()
                                 .field<&MeshCollider::vertices_>("vertices")
                                 .field<&MeshCollider::indices_>("indices")
                                 .field<&MeshCollider::mesh_>("mesh")
                                 .done();
  return t;
}

void MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<int32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

std::unique_ptr<detail::PhysicsShape> MeshCollider::makeShape(const Vec3& scale) const {
  // The arrays live in the same object as the shape because Bullet keeps pointers to them and does
  // not copy.
  auto s = std::make_unique<detail::PhysicsShape>();
  const std::vector<Vec3>& vertices = mesh_ ? mesh_->positions : vertices_;
  if (mesh_) s->indices.assign(mesh_->indices.begin(), mesh_->indices.end());
  else s->indices.assign(indices_.begin(), indices_.end());

  std::string problem;
  if (s->indices.empty()) problem = "no triangles";
  else if (s->indices.size() % 3 != 0) problem = std::to_string(s->indices.size()) + " indices do not make whole triangles";
  // Only the first problem is kept. An index must be below the vertex count, so with 4 vertices
  // index 4 is refused; Bullet would otherwise read past the array.
  for (int i : s->indices)
    if (problem.empty() && (i < 0 || static_cast<size_t>(i) >= vertices.size()))
      problem = "index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) + " vertices";
  if (!problem.empty()) {
    Log::error("MeshCollider on '" + object().name() + "'" + (mesh_ ? " (mesh '" + mesh_->assetName() + "')" : "") + ": " + problem +
               "; it collides with nothing");
    return nullptr;
  }

  // Three scalars per vertex, with the scale already applied.
  s->vertices.reserve(vertices.size() * 3);
  for (const Vec3& v : vertices) {
    Vec3 p = v * scale;
    s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
  }
  // Both arrays must be complete by now, as growing them later could move their storage and leave
  // Bullet with stale pointers. Six indices make two triangles; the strides are the bytes from one
  // triangle or vertex to the next.
  s->mesh = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(s->indices.size() / 3), s->indices.data(),
                                                         static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()),
                                                         s->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  // The flag turns on quantized bounds in the tree, which take less memory.
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
  return s;
}

Bounds MeshCollider::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds{}; }

}  // namespace eng
