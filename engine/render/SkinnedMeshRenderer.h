#pragma once
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/render/Renderer.h"

namespace eng {

class Mesh;

/// Draws a mesh deformed by its blend shapes at this renderer's weights. The shared mesh is never
/// changed: the backend applies the weights, and bakeMesh() makes a deformed copy on the CPU.
class SkinnedMeshRenderer : public Renderer {
 public:
  ENG_REFLECTED();

  void submit(RenderBackend& backend) const override;

  std::shared_ptr<Mesh> mesh;
  /// One weight per blend shape of the mesh, 0..100; missing entries count as 0.
  /// From the block pool: a shape's copy is made at every clone.
  std::vector<float, PoolAllocator<float>> blendShapeWeights;

  /// Sets the weight of blend shape `index`, clamped to 0..100. An index the mesh does not have is
  /// reported once per renderer and ignored.
  void setBlendShapeWeight(int index, float weight);
  /// The weight of blend shape `index` (0 when unset or out of range).
  float blendShapeWeight(int index) const;
  /// A new static mesh: the mesh deformed at the current weights; null without a mesh.
  std::shared_ptr<Mesh> bakeMesh() const;

 private:
  bool reportedBadIndex_ = false;
};

}  // namespace eng
