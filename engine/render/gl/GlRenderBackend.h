#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"

namespace eng {

/// Draws the render state with OpenGL 3.3 core (or OpenGL ES 3.0 in the browser) into whatever frame buffer is bound when the frame
/// begins (the window platform binds its own off-screen target). Draws are collected during the
/// frame and issued at endFrame: opaque meshes and instanced draws, the sky behind them, see-through
/// meshes back to front, lines and particles, then the user interface over everything.
/// Needs a current GL context for its whole life.
class GlRenderBackend : public RenderBackend {
 public:
  /// What the last frame cost, for tests and benchmarks.
  struct FrameStats {
    int drawCalls = 0;
    int meshDraws = 0;
    int cpuMorphs = 0;
    int instancedDraws = 0;
    int instances = 0;
    int flatVertices = 0;
    int uiVertices = 0;
  };
  /// Builds the shaders; null with a logged reason when there is no usable GL context.
  static std::unique_ptr<GlRenderBackend> create();
  ~GlRenderBackend() override;

  void beginFrame(const FrameView& frame) override;
  void drawMesh(const MeshDraw& draw) override;
  void drawInstanced(const InstancedDraw& draw) override;
  void drawLines(const LineDraw& draw) override;
  void drawParticles(const ParticleDraw& draw) override;
  void drawUi(const UiDrawList& list) override { uiList_ = &list; }
  void endFrame() override;
  bool renderCubeMap(const CameraView& camera, const RenderSettings& settings, CubeMap& cube) override;
  bool saveScreenshot(const std::filesystem::path& file, std::string* error) override;

  const FrameStats& lastFrame() const { return stats_; }
  /// Whether a cube map is baked in one layered pass (needs a geometry shader; desktop GL only)
  /// or face by face, as OpenGL ES must. Both give the same faces.
  bool layeredCubeBake() const { return layeredCubeBake_; }
  void setLayeredCubeBake(bool layered);
  /// The GL cube texture of a cube map, 0 until it was rendered once.
  unsigned cubeTexture(const CubeMap& cube) const {
    auto it = cubes_.find(&cube);
    return it != cubes_.end() ? it->second.texture : 0;
  }

  /// Direction towards the sun, world space (normalised when drawn).
  Vec3 lightDirection{0.35f, 0.85f, -0.4f};
  Color lightColor{0.75f, 0.75f, 0.72f, 1};

 private:
  GlRenderBackend() = default;
  struct LitUniforms {
    int viewProjection, model, normalMatrix, morph, color, mainTexture, reflection, hasReflection, reflectivity, unlit, ambient,
        lightDirection, lightColor, cameraPosition, skyBottom, skyTop;
  };
  struct MeshCommand {
    const Mesh* mesh;
    const Material* material;
    Mat4 transform;
    size_t firstWeight, weightCount;
    float distance;
  };
  struct InstancedCommand {
    const Mesh* mesh;
    const Material* material;
    size_t firstTransform, count;
  };
  struct FlatVertex {
    float x, y, z, r, g, b, a;
  };
  struct Cube {
    unsigned texture = 0;
    unsigned fbo = 0;
    int size = 0;
  };
  bool init();
  static void lookUp(GlProgram& p, LitUniforms& u);
  void setFrameUniforms(GlProgram& p, const LitUniforms& u, const Mat4& viewProjection);
  void setMaterial(const LitUniforms& u, const Material* material);
  void drawMeshCommand(const MeshCommand& c);
  void drawInstancedCommands();
  void drawSky();
  void drawSkyCube(unsigned texture);
  void drawFlat(const Mat4& viewProjection);
  void addFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color);
  void skyColors(Color& bottom, Color& top) const;

  GlProgram lit_, litInstanced_, sky_, skyCube_, flatProgram_;
  LitUniforms litU_{}, instU_{};
  int skyBottomU_ = -1, skyTopU_ = -1, skyFaceU_ = -1, cubeBottomU_ = -1, cubeTopU_ = -1, flatViewProjectionU_ = -1;
  unsigned emptyVao_ = 0;
  unsigned instanceVbo_ = 0;
  unsigned flatVao_ = 0, flatVbo_ = 0;
  GlMeshCache meshes_;
  std::unique_ptr<GlTextureCache> textures_;
  GlUiPass ui_;
  /// This frame's user interface, drawn last at endFrame.
  const UiDrawList* uiList_ = nullptr;
  std::unordered_map<const CubeMap*, Cube> cubes_;

  FrameView view_;
  int64_t frame_ = 0;
  int target_ = 0;
  int viewport_[4] = {0, 0, 0, 0};
  std::vector<MeshCommand> meshCommands_;
  std::vector<float> weights_;
  std::vector<InstancedCommand> instancedCommands_;
  std::vector<Mat4> instanceTransforms_;
  std::vector<FlatVertex> flat_;
  FrameStats stats_;
#ifdef __EMSCRIPTEN__
  bool layeredCubeBake_ = false;
#else
  bool layeredCubeBake_ = true;
#endif
  int lastTarget_ = 0;
  int lastSize_[2] = {0, 0};
};

/// The GL backend for the window platform's context, or null (logged) when it cannot be made.
/// Hand it to the world with RenderSystem::of(world).setBackend(...).
std::unique_ptr<RenderBackend> makeGlRenderBackend();

}  // namespace eng
