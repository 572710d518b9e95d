#pragma once
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class CubeMap;
class Material;
class Mesh;
class RenderBackend;
class Renderer;
class World;
struct CameraView;

/// Turns the render state of the loaded scenes into draws for the current backend, once per frame
/// at the render point of the frame loop: through the main camera, in the light of the active
/// scene, every enabled renderer on an active object whose layer the camera sees, then the
/// instanced draws queued during the frame. A backend that draws nothing (a headless run's) is
/// handed no draws, and the frame collects none for it.
class RenderSystem : public WorldSystem {
 public:
  /// The most transforms one instanced draw takes.
  static constexpr size_t MaxInstances = 1023;

  explicit RenderSystem(World& world);
  ~RenderSystem() override;
  /// The render system of a world, made (with a NullRenderBackend) and handed to it on first use.
  static RenderSystem& of(World& world);

  RenderBackend& backend() { return *backend_; }
  /// Draws through another backend from the next frame on (null: one that draws nothing); returns it.
  RenderBackend& setBackend(std::unique_ptr<RenderBackend> backend);

  /// Queues one instanced draw of sub-mesh 0 for this frame's render, on a layer. More than
  /// MaxInstances transforms are a programming fault: reported, and only the first MaxInstances
  /// are drawn.
  void drawInstanced(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, std::span<const Mat4> transforms, int layer = 0);
  /// The same without copying the transforms: the render holds the list until it has drawn it,
  /// so a caller whose copies did not move hands over the same list every frame.
  void drawInstanced(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                     std::shared_ptr<const std::vector<Mat4>> transforms, int layer = 0);
  /// Renders the sky of the active scene into the cube map through the backend and counts it on
  /// the cube; false when there is no active scene or the backend could not.
  bool renderToCubeMap(const CameraView& camera, CubeMap& cube);
  /// Called at every render after the scene's draws, before the backend ends the frame: how a
  /// module above this one (the user interface) hands the backend its own draws. One at a time;
  /// an empty function removes it.
  void setOverlay(std::function<void(RenderBackend&)> overlay) { overlay_ = std::move(overlay); }
  /// Frames handed to the backend.
  int64_t framesRendered() const { return frames_; }

  void render() override;
  /// A renderer was enabled or disabled: the list of those that may be drawn is rebuilt before
  /// the next render.
  void renderersChanged() { renderersStale_ = true; }

 private:
  struct Queued {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::shared_ptr<const std::vector<Mat4>> transforms;
    size_t count;
    int layer;
  };
  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  void refreshRenderers();

  std::vector<Queued> queued_;
  // The frame's draws being handed over; kept to reuse its storage.
  std::vector<Queued> drawing_;
  // The enabled renderers on active objects, in the order of the lookups, and the lookup stamp
  // they were read at.
  std::vector<Renderer*> renderers_;
  LookupStamp renderersAt_;
  bool renderersStale_ = true;
  std::function<void(RenderBackend&)> overlay_;
  int64_t frames_ = 0;
};

}  // namespace eng
