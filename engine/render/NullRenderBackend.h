#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eng {

/// A backend without a picture. Made to take draws (tests) it counts what it is asked to draw and
/// keeps the last frame's draws; made not to (a headless run), it says it draws nothing, so the
/// frame collects nothing for it, and it counts only frames.
class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(bool takesDraws = true) : takesDraws_(takesDraws) {}
  bool draws() const override { return takesDraws_; }

  struct Counts {
    int64_t frames = 0;
    int64_t meshDraws = 0;
    int64_t instancedDraws = 0;
    /// Transforms over every instanced draw.
    int64_t instances = 0;
    int64_t lineDraws = 0;
    int64_t particleDraws = 0;
    int64_t particles = 0;
    int64_t cubeMapRenders = 0;
    /// User interface draw lists handed over.
    int64_t uiDraws = 0;
    /// Draw calls of every kind.
    int64_t drawCalls() const { return meshDraws + instancedDraws + lineDraws + particleDraws; }
  };
  struct MeshRecord {
    const Mesh* mesh;
    const Material* material;
    Mat4 transform;
    std::vector<float> blendWeights;
  };
  struct InstancedRecord {
    const Mesh* mesh;
    const Material* material;
    std::span<const Mat4> transforms;
    // Holds what transforms shows: the draw's own list when it offered one, else a copy.
    std::shared_ptr<const std::vector<Mat4>> kept;
  };
  struct LineRecord {
    std::vector<Vec3> points;
    float width;
    Color color;
  };

  /// Since this backend was made.
  const Counts& total() const { return total_; }
  /// Of the last frame (or the one being drawn).
  const Counts& lastFrame() const { return frame_; }
  const FrameView& lastView() const { return view_; }
  const std::vector<MeshRecord>& meshes() const { return meshes_; }
  const std::vector<InstancedRecord>& instanced() const { return instanced_; }
  const std::vector<LineRecord>& lines() const { return lines_; }

  void beginFrame(const FrameView& frame) override;
  void drawMesh(const MeshDraw& draw) override;
  void drawInstanced(const InstancedDraw& draw) override;
  void drawLines(const LineDraw& draw) override;
  void drawParticles(const ParticleDraw& draw) override;
  void drawUi(const UiDrawList& list) override;
  void endFrame() override {}
  bool renderCubeMap(const CameraView& camera, const RenderSettings& settings, CubeMap& cube) override;

 private:
  bool takesDraws_;
  Counts total_;
  Counts frame_;
  FrameView view_;
  std::vector<MeshRecord> meshes_;
  std::vector<InstancedRecord> instanced_;
  std::vector<LineRecord> lines_;
};

}  // namespace eng
