/*
 * Keeps blend shape weights per renderer over a shared mesh and passes both to the backend for
 * drawing or to Mesh::bake for a CPU copy. The weight list may be shorter than the mesh's shape
 * list: a valid setBlendShapeWeight() call grows it, and blendShapeWeight() reads a missing entry
 * as 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace eng {

const TypeInfo& SkinnedMeshRenderer::staticType() {
  static const TypeInfo& t = describe<SkinnedMeshRenderer>("SkinnedMeshRenderer")
                                 .base<Renderer>()
                                 .field<&SkinnedMeshRenderer::mesh>()
                                 .field<&SkinnedMeshRenderer::blendShapeWeights>()
                                 .done();
  return t;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  // With no mesh the count is 0, so every index is refused.
  size_t count = mesh ? mesh->blendShapes.size() : 0;
  if (index < 0 || static_cast<size_t>(index) >= count) {
    // Called every frame while the player slides: one line tells the content fault, more is noise.
    if (!reportedBadIndex_)
      Log::error("the skinned mesh on '" + object().name() + "' has no blend shape " + std::to_string(index) + " (it has " +
                 std::to_string(count) + ")");
    // One flag covers all indices: once index 7 has been reported, a bad index 9 is dropped
    // silently.
    reportedBadIndex_ = true;
    return;
  }
  // The list only grows here. With three shapes and an empty list, setting index 1 to 120 gives
  // {0, 100, 0}.
  if (blendShapeWeights.size() < count) blendShapeWeights.resize(count, 0.0f);
  blendShapeWeights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
  return blendShapeWeights[static_cast<size_t>(index)];
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::bakeMesh() const {
  if (!mesh) return nullptr;
  return mesh->bake(blendShapeWeights);
}

void SkinnedMeshRenderer::submit(RenderBackend& backend) const {
  // The draw gets raw pointers, while this renderer's shared pointers keep ownership; the material
  // pointer is null when none is set.
  if (mesh) backend.drawMesh({mesh.get(), material.get(), object().localToWorld(), blendShapeWeights});
}

}  // namespace eng
