#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class Mesh;
class SceneObject;
}  // namespace eng

/// Collision meshes for a morphing shape, baked once at evenly spaced blend values, so a mesh
/// collider can follow the morph without baking every frame. A plain object: level code and tools
/// make one where they need it.
class ShapeMeshColliderBaker {
 public:
  /// Bakes levels + 1 meshes of the template's first skinned mesh renderer, at blend-shape weights
  /// i / levels × 100, on a temporary clone (the template is left alone). levels below 1, or a
  /// template without a skinned mesh renderer, bake nothing and log why.
  void Bake(const eng::SceneObject& shapeTemplate, int32_t levels);
  /// The baked mesh nearest to the blend value (0..1; outside it, the end meshes); exact halves go
  /// to the even index. Null when nothing was baked.
  std::shared_ptr<eng::Mesh> GetMeshCollider(float blendValue01) const;

  int32_t levels() const { return _levels; }
  const std::vector<std::shared_ptr<eng::Mesh>>& meshes() const { return bakedMeshes; }

 private:
  int32_t _levels = 0;
  std::vector<std::shared_ptr<eng::Mesh>> bakedMeshes;
};
