/*
 * Builds a convex hull from a mesh's positions, or from the collider's own points when no mesh is
 * set. makeShape and localBounds make the same choice, so a set mesh hides the points without
 * erasing them. The scale is multiplied into each point during the build, so a new scale needs a
 * new hull.
 */
#include "engine/physics/ConvexMeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsShape.h"
#include "engine/render/Mesh.h"

namespace eng {

const TypeInfo& ConvexMeshCollider::staticType() {
  static const TypeInfo& t = describe<ConvexMeshCollider>("ConvexMeshCollider")
                                 .base<Collider>()
                                 .field<&ConvexMeshCollider::points_>("points")
                                 .field<&ConvexMeshCollider::mesh_>("mesh")
                                 .done();
  return t;
}

void ConvexMeshCollider::setPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  shapeChanged();
}

void ConvexMeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

std::unique_ptr<detail::PhysicsShape> ConvexMeshCollider::makeShape(const Vec3& scale) const {
  const std::vector<Vec3>& source = mesh_ ? mesh_->positions : points_;
  // A mesh without vertices does not fall back to the points: it ends here with null.
  if (source.empty()) {
    Log::error("ConvexMeshCollider on '" + object().name() +
               "': " + (mesh_ ? "the mesh '" + mesh_->assetName() + "' has no vertices" : std::string("no points and no mesh")) +
               "; it collides with nothing");
    return nullptr;
  }
  auto* hull = new btConvexHullShape();
  // Passing false puts off the bounding box update, which would otherwise run for each point; the
  // call after the loop does it once.
  for (const Vec3& p : source) hull->addPoint(detail::toBt(p * scale), false);
  hull->recalcLocalAabb();
  // Contacts with a hull cost per point: drop the ones inside.
  hull->optimizeConvexHull();
  // No offset, since the points already carry their place in local space.
  return detail::offsetShape(hull, btVector3(0, 0, 0));
}

Bounds ConvexMeshCollider::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds::enclosing(points_); }

}  // namespace eng
