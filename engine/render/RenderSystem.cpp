/*
 * Gathers a frame's draws and passes them to the current backend. drawInstanced may be called at
 * any time before render and only queues; render then submits the visible renderers, the queued
 * draws and the overlay's draws between beginFrame and endFrame. The list of renderers is cached
 * between frames and rebuilt when the world's lookup stamp or a renderer's enabled state has
 * changed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"

namespace eng {

// Until a platform hands it a real one, a world draws into a backend that takes no draws.
RenderSystem::RenderSystem(World& world) : world_(world), backend_(std::make_unique<NullRenderBackend>(false)) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::of(World& world) {
  if (auto* s = world.system<RenderSystem>()) return *s;
  return static_cast<RenderSystem&>(world.ownSystem(std::make_unique<RenderSystem>(world)));
}

RenderBackend& RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
  // The previous backend is destroyed by this assignment, so references to it from earlier calls
  // become invalid.
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>(false);
  return *backend_;
}

void RenderSystem::drawInstanced(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, std::span<const Mat4> transforms,
                                 int layer) {
  if (!mesh || transforms.empty()) return;
  if (transforms.size() > MaxInstances) {
    Log::error("an instanced draw of " + std::to_string(transforms.size()) + " copies exceeds the limit of " +
               std::to_string(MaxInstances) + "; the rest are not drawn");
    // Cut before the copy below, so the other overload sees a list within the limit and does not
    // report the same fault again.
    transforms = transforms.first(MaxInstances);
  }
  // Checked after the limit, so a run without drawing still reports oversized draws but skips the
  // copy.
  if (!backend_->draws()) return;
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
  if (!backend_->draws()) return;
  // The list is shared and const, so it is kept whole and the cut travels as count: 1500
  // transforms are queued with count 1023.
  queued_.push_back({std::move(mesh), std::move(material), std::move(transforms), count, layer});
}

bool RenderSystem::renderToCubeMap(const CameraView& camera, CubeMap& cube) {
  Scene* scene = world_.activeScene();
  if (!scene) return false;
  if (!backend_->renderCubeMap(camera, scene->renderSettings(), cube)) return false;
  cube.markRendered();
  return true;
}

void RenderSystem::refreshRenderers() {
  LookupStamp now = world_.lookupStamp();
  // Both tests are needed: the stamp covers changes to the world's lookups, the flag covers
  // renderers being switched on or off.
  if (!renderersStale_ && now == renderersAt_) return;
  renderers_.clear();
  for (Renderer* r : world_.findAll<Renderer>())
    if (r->enabled()) renderers_.push_back(r);
  renderersAt_ = now;
  renderersStale_ = false;
}

void RenderSystem::render() {
  // drawing_ is empty here, so the swap leaves queued_ empty with reusable storage. A draw queued
  // while this frame is being submitted lands in queued_ and waits for the next render, leaving
  // the loop over drawing_ undisturbed.
  drawing_.swap(queued_);
  ++frames_;
  if (!backend_->draws()) {
    // Draws may have been queued for an earlier backend that took them; they are dropped here.
    drawing_.clear();
    backend_->beginFrame(FrameView{});
    backend_->endFrame();
    return;
  }
  Camera* camera = Camera::main();
  Scene* scene = world_.activeScene();
  FrameView frame;
  frame.hasCamera = camera != nullptr;
  if (camera) frame.camera = camera->view();
  frame.settings = scene ? &scene->renderSettings() : nullptr;
  backend_->beginFrame(frame);
  // Without a camera the queued draws are discarded with the frame, but the overlay still runs.
  if (camera) {
    const CameraView& view = frame.camera;
    refreshRenderers();
    // The enabled check stays: a renderer switched off before its created hook ran says nothing.
    for (Renderer* r : renderers_)
      if (r->enabled() && view.seesLayer(r->object().layer())) r->submit(*backend_);
    for (const Queued& q : drawing_)
      if (view.seesLayer(q.layer))
        backend_->drawInstanced({q.mesh.get(), q.material.get(), std::span<const Mat4>(q.transforms->data(), q.count), q.transforms});
  }
  if (overlay_) overlay_(*backend_);
  backend_->endFrame();
  // A backend may use the transforms until its frame ends.
  drawing_.clear();
}

}  // namespace eng
