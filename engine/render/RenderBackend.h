#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEffect.h"

namespace eng {

class CubeMap;
class Material;
class Mesh;
struct RenderSettings;
struct UiDrawList;

/// How the frame is seen: through a camera (or none: the backend only clears), in the light of the
/// active scene's render settings (or none).
struct FrameView {
  bool hasCamera = false;
  CameraView camera;
  const RenderSettings* settings = nullptr;
};

/// A mesh at a transform, deformed by blend-shape weights (0..100, one per blend shape; empty for
/// an undeformed mesh). Every sub-mesh is drawn with the material.
struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 transform{1};
  std::span<const float> blendWeights;
};

/// One mesh (sub-mesh 0) drawn once per transform in a single instanced call.
struct InstancedDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::span<const Mat4> transforms;
  /// The list behind transforms, which a backend may keep past the call instead of copying it.
  std::shared_ptr<const std::vector<Mat4>> shared;
};

/// A connected line through world points.
struct LineDraw {
  std::span<const Vec3> points;
  float width = 0.1f;
  Color color{1, 1, 1, 1};
  const Material* material = nullptr;
};

/// Live particles in world space, drawn as squares facing the camera.
struct ParticleDraw {
  std::span<const ParticleEffect::Particle> particles;
  const Material* material = nullptr;
};

/// Draws the render state. The render system calls, once per frame: beginFrame, the draws, the
/// user interface's draw list when there is one, then endFrame. The spans of a draw are valid
/// only during the call. The GL backend is one implementation, NullRenderBackend (tests,
/// headless runs) the other.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// False for a backend that makes no picture: the frame then hands it no draws at all, and
  /// collects none for it.
  virtual bool draws() const { return true; }
  virtual void beginFrame(const FrameView& frame) = 0;
  virtual void drawMesh(const MeshDraw& draw) = 0;
  virtual void drawInstanced(const InstancedDraw& draw) = 0;
  virtual void drawLines(const LineDraw& draw) = 0;
  virtual void drawParticles(const ParticleDraw& draw) = 0;
  /// The user interface over everything else; the list stays valid until endFrame returns.
  virtual void drawUi(const UiDrawList& list) {}
  virtual void endFrame() = 0;
  /// Renders the sky of the settings into all six faces of the cube, as seen from the camera's
  /// position; true when done. Cube maps receive the sky only: they are the sky's reflection.
  virtual bool renderCubeMap(const CameraView& camera, const RenderSettings& settings, CubeMap& cube) = 0;
  /// Writes the last finished frame as a PNG file; false with the reason when it cannot.
  virtual bool saveScreenshot(const std::filesystem::path& file, std::string* error) {
    if (error) *error = "this renderer keeps no picture";
    return false;
  }
};

}  // namespace eng
