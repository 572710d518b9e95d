#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

RenderSystem::RenderSystem(World& world) : world_(world), backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::of(World& world) {
  if (auto* s = world.system<RenderSystem>()) return *s;
  return static_cast<RenderSystem&>(world.ownSystem(std::make_unique<RenderSystem>(world)));
}

RenderBackend& RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
  return *backend_;
}

void RenderSystem::drawInstanced(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, std::span<const Mat4> transforms,
                                 int layer) {
  if (!mesh || transforms.empty()) return;
  if (transforms.size() > MaxInstances) {
    Log::error("an instanced draw of " + std::to_string(transforms.size()) + " copies exceeds the limit of " +
               std::to_string(MaxInstances) + "; the rest are not drawn");
    transforms = transforms.first(MaxInstances);
  }
  drawInstanced(std::move(mesh), std::move(material), std::make_shared<const std::vector<Mat4>>(transforms.begin(), transforms.end()),
                layer);
}

void RenderSystem::drawInstanced(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                 std::shared_ptr<const std::vector<Mat4>> transforms, int layer) {
  if (!mesh || !transforms || transforms->empty()) return;
  size_t count = transforms->size();
  if (count > MaxInstances) {
    Log::error("an instanced draw of " + std::to_string(count) + " copies exceeds the limit of " + std::to_string(MaxInstances) +
               "; the rest are not drawn");
    count = MaxInstances;
  }
  queued_.push_back({std::move(mesh), std::move(material), std::move(transforms), count, layer});
}

bool RenderSystem::renderToCubeMap(const CameraView& camera, CubeMap& cube) {
  Scene* scene = world_.activeScene();
  if (!scene) return false;
  if (!backend_->renderCubeMap(camera, scene->renderSettings(), cube)) return false;
  cube.markRendered();
  return true;
}

void RenderSystem::render() {
  std::vector<Queued> queued;
  queued.swap(queued_);
  Camera* camera = Camera::main();
  Scene* scene = world_.activeScene();
  FrameView frame;
  frame.hasCamera = camera != nullptr;
  if (camera) frame.camera = camera->view();
  frame.settings = scene ? &scene->renderSettings() : nullptr;
  backend_->beginFrame(frame);
  ++frames_;
  if (camera) {
    const CameraView& view = frame.camera;
    for (Renderer* r : world_.findAll<Renderer>()) {
      if (!r->enabled() || !view.seesLayer(r->object().layer())) continue;
      const Material* material = r->material.get();
      if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
        if (skinned->mesh) backend_->drawMesh({skinned->mesh.get(), material, r->object().localToWorld(), skinned->blendShapeWeights});
      } else if (auto* plain = dynamic_cast<MeshRenderer*>(r)) {
        if (plain->mesh) backend_->drawMesh({plain->mesh.get(), material, r->object().localToWorld(), {}});
      } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
        std::vector<Vec3> points = line->worldPoints();
        if (points.size() >= 2) backend_->drawLines({points, line->width, line->color, material});
      } else if (auto* fx = dynamic_cast<ParticleEffect*>(r)) {
        if (!fx->particles().empty()) backend_->drawParticles({fx->particles(), material});
      }
    }
    for (const Queued& q : queued)
      if (view.seesLayer(q.layer))
        backend_->drawInstanced({q.mesh.get(), q.material.get(), std::span<const Mat4>(q.transforms->data(), q.count), q.transforms});
  }
  if (overlay_) overlay_(*backend_);
  backend_->endFrame();
}

}  // namespace eng
