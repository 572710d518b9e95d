/*
 * Samples a morphing shape at fixed steps so that later lookups only pick from stored meshes. Bake
 * fills the list and _levels together, and GetMeshCollider turns a blend value into an index into
 * that list. The list is either empty or holds _levels + 1 entries, which keeps the clamped index
 * in range.
 */
#include "game/gameplay/ShapeMeshColliderBaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

void ShapeMeshColliderBaker::Bake(const eng::SceneObject& shapeTemplate, int32_t levels) {
  _levels = 0;
  // Emptied before the checks, so a bake that fails leaves null lookups rather than the previous
  // shape's meshes.
  bakedMeshes.clear();
  if (levels < 1) {
    eng::Log::errorf("ShapeMeshColliderBaker: cannot bake '{}' at {} levels; at least 1 is needed", shapeTemplate.name(), levels);
    return;
  }
  eng::World& w = eng::world();
  // The weights are set on a copy: the template is shared by every shape cloned from it.
  eng::SceneObject* copy = w.clone(shapeTemplate);
  auto* renderer = copy->getInChildren<eng::SkinnedMeshRenderer>();
  if (!renderer) {
    eng::Log::errorf("ShapeMeshColliderBaker: '{}' has no skinned mesh renderer; nothing is baked", shapeTemplate.name());
    w.destroyNow(copy);
    return;
  }
  _levels = levels;
  bakedMeshes.resize(static_cast<size_t>(levels) + 1);
  for (int32_t i = 0; i <= levels; ++i) {
    // With 4 levels the weights are 0, 25, 50, 75 and 100; dividing as integers would give 0 for
    // all but the last.
    renderer->setBlendShapeWeight(0, static_cast<float>(i) / static_cast<float>(levels) * 100.0f);
    bakedMeshes[static_cast<size_t>(i)] = renderer->bakeMesh();
  }
  w.destroyNow(copy);
}

std::shared_ptr<eng::Mesh> ShapeMeshColliderBaker::GetMeshCollider(float blendValue01) const {
  if (bakedMeshes.empty()) return nullptr;
  // nearbyint rounds halves to even under the default rounding mode; 0.5 steps give 0, 1.5 give 2.
  float index = std::nearbyint(static_cast<float>(_levels) * blendValue01);
  // NaN passes through clamp unchanged, and converting it to size_t is undefined.
  index = std::isnan(index) ? 0.0f : std::clamp(index, 0.0f, static_cast<float>(_levels));
  return bakedMeshes[static_cast<size_t>(index)];
}
