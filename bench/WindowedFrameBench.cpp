// A windowed frame at the phone's portrait size: 200 morphing shapes, 1023 grass blades, the sky
// and a little UI, drawn by the engine and, for the floor, by plain GL calls issuing the same draw
// list with the same shaders and no engine in between. Also: the time from nothing to the first
// presented frame, and one re-render of the sky cube map. Run under xvfb-run (or with no display,
// on SDL's off-screen driver).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// The layout formulas below are tied to these counts: 200 shapes fill 10 columns by 20 rows, and
// 1023 blades fill 33 columns by 31 rows. A new count needs new divisors in shapePosition() or
// bladeMatrix(), or the grid runs past its range.
constexpr int Width = 540, Height = 960, Shapes = 200, Blades = 1023;
// Shape i uses entry i % 3 in both the engine scene and the GL floor, so the order here decides
// which mesh sits where.
const char* const MorphNames[] = {"ballToDisc", "cubeToStar", "capsuleToCube"};

// The draw list both sides issue, made from the shape index alone.
eng::Vec3 shapePosition(int i) {
  // The integer division i / 10 picks the row. Shape 199 is column 9, row 19, which gives x = 3, y
  // = -6, z = 5.
  return {-3.0f + 6.0f * float(i % 10) / 9.0f, 6.0f - 12.0f * float(i / 10) / 19.0f, 4.0f + float(i % 3)};
}
// Red repeats every 5 shapes and blue every 7, so a colour pair comes back only after 35 shapes.
eng::Color shapeColor(int i) { return eng::Color(0.3f + 0.7f * float(i % 5) / 4.0f, 0.4f, 1.0f - 0.7f * float(i % 7) / 6.0f); }
// Swings between 0 and 100, the percent scale of blend shape weights. At 0.05 radians a frame one
// cycle takes about 126 frames, and the added i puts the shapes on different phases.
float shapeWeight(int i, int64_t frame) { return 50.0f + 50.0f * std::sin(float(frame) * 0.05f + float(i)); }
eng::Mat4 bladeMatrix(int i) {
  // Multiplying by 37 before the modulo scatters the yaw between neighbours without a random
  // source, so both sides get the same field. Blade 1022 is column 32, row 30: x = 4, z = 8, yaw
  // 37814 % 360 = 14 degrees.
  return eng::trsMatrix({-4.0f + 8.0f * float(i % 33) / 32.0f, -7.0f, 2.0f + 6.0f * float(i / 33) / 30.0f},
                        eng::eulerDegrees({0, float(i * 37 % 360), 0}), eng::Vec3(0.6f));
}
const eng::Vec3 CameraPosition{0, 0, -12};

// Returns null when the window can't be opened, and callers skip the benchmark then. The platform
// has to outlive the GL work done through it, so callers declare it before the scene.
std::unique_ptr<eng::SdlPlatform> openWindow() {
  eng::Log::setConsoleLevel(eng::LogLevel::Warning);
  // Only the presence of the variables counts: one that is set but empty still selects the
  // on-screen path.
  bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  auto p = eng::SdlPlatform::open({.width = Width, .height = Height, .offscreen = noDisplay});
  // With pacing on, the timings would include waiting for the next frame slot and hide the cost of
  // the work.
  if (p) p->setFramePacing(false);
  return p;
}

/// Runs a function in every frame hook (the grass queues its instanced draw this way).
struct EachFrame : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<EachFrame>("BenchEachFrame").base<eng::Component>().done();
    return t;
  }
  // Must be set before the first frame runs, because calling an empty std::function throws.
  std::function<void()> fn;
  void onFrame() override { fn(); }
};

/// The scene in the engine: a world, the GL backend, the UI.
struct EngineScene {
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  std::unique_ptr<eng::UiSystem> ui;
  // Not owned: build() moves the backend into the render system, so this pointer is of use only
  // while the world lives.
  eng::GlRenderBackend* backend = nullptr;
  std::vector<eng::SkinnedMeshRenderer*> shapes;
  std::shared_ptr<eng::Mesh> blade = eng::Mesh::makePrimitive("grassBlade");
  std::shared_ptr<eng::Material> grass = std::make_shared<eng::Material>();
  std::vector<eng::Mat4> blades;
  std::shared_ptr<eng::CubeMap> cube = std::make_shared<eng::CubeMap>();
  eng::Camera* camera = nullptr;
  // Raised at the start of runFrame(), so the first frame drawn is number 1, as in the floor's
  // draw().
  int64_t frame = 0;

  // Needs an open window first, since the backend is created on its GL context. On false the UI
  // and scene are not built, and the object may only be destroyed.
  bool build() {
    auto b = eng::GlRenderBackend::create();
    if (!b) return false;
    // Taken before the move below, which leaves b empty.
    backend = b.get();
    eng::RenderSystem::of(*world).setBackend(std::move(b));
    ui = std::make_unique<eng::UiSystem>(*world);
    eng::Scene* scene = world->createScene("Bench");
    world->setActiveScene(scene);
    auto sky = std::make_shared<eng::Material>("sky");
    sky->setColor("_Color1", eng::Color(0.9f, 0.6f, 0.4f));
    sky->setColor("_Color2", eng::Color(0.3f, 0.5f, 0.9f));
    scene->renderSettings().skyMaterial = sky;
    scene->renderSettings().reflectionCube = cube;
    camera = world->createObject("MainCamera")->add<eng::Camera>();
    camera->object().setLocalPosition(CameraPosition);
    camera->isMain = true;
    std::shared_ptr<eng::Mesh> meshes[3];
    for (int m = 0; m < 3; ++m) meshes[m] = eng::Mesh::makeMorph(MorphNames[m]);
    for (int i = 0; i < Shapes; ++i) {
      auto* r = world->createObject("Shape")->add<eng::SkinnedMeshRenderer>();
      r->object().setLocalPosition(shapePosition(i));
      r->object().setLocalScale(eng::Vec3(0.5f));
      r->mesh = meshes[i % 3];
      // Each shape gets its own material because each has its own colour, while the meshes are
      // shared three ways.
      r->material = std::make_shared<eng::Material>();
      r->material->setColor("_Color", shapeColor(i));
      shapes.push_back(r);
    }
    grass->setColor("_Color", eng::Color(0.3f, 0.8f, 0.3f));
    for (int i = 0; i < Blades; ++i) blades.push_back(bladeMatrix(i));
    auto& rs = eng::RenderSystem::of(*world);
    // The hook captures this, so the EngineScene must stay at the same address once built. It sets
    // the new weights and queues the grass again every frame.
    world->createObject("Grass")->add<EachFrame>()->fn = [this, &rs] {
      for (int i = 0; i < Shapes; ++i) shapes[size_t(i)]->setBlendShapeWeight(0, shapeWeight(i, frame));
      rs.drawInstanced(blade, grass, blades);
    };
    buildUi();
    return true;
  }
  void buildUi() {
    auto* root = world->createObject("Canvas");
    // Twice the window size in both directions, with the same aspect ratio, so the positions below
    // are in units of a 1080 by 1920 layout.
    root->add<eng::Canvas>()->referenceResolution = {1080, 1920};
    root->add<eng::RectTransform>();
    auto element = [&](eng::Vec2 pos, eng::Vec2 size) {
      auto* o = world->createObject("Element", root);
      auto* rt = o->add<eng::RectTransform>();
      rt->anchoredPosition = pos;
      rt->sizeDelta = size;
      return o;
    };
    for (int i = 0; i < 6; ++i) {
      // Six squares from x = -400 to 400 in steps of 160, which leaves gaps of 20.
      auto* img = element({-400.0f + 160.0f * float(i), 800}, {140, 140})->add<eng::Image>();
      img->color = eng::Color(1, 1, 1, 0.8f);
    }
    auto* bar = element({0, -700}, {800, 60})->add<eng::Image>();
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->setFillAmount(0.6f);
    const char* texts[] = {"LEVEL 12", "<size=75%>Coins</size> <color=#FFD040>1250</color>", "Tap to start", "<b>x2</b>"};
    for (int i = 0; i < 4; ++i) element({0, 500.0f - 300.0f * float(i)}, {900, 120})->add<eng::Text>()->text = texts[i];
  }
  void runFrame(eng::SdlPlatform& platform) {
    // Must come before the world runs, because the grass hook reads this number to compute the
    // morph weights.
    ++frame;
    platform.pumpEvents(*world);
    world->runFrame(1.0f / 60.0f);
    platform.present(*world);
  }
  ~EngineScene() {
    // The UI was built on the world, so it goes first. Resetting the world here, in the destructor
    // body, also ends the hook while the vectors and materials it uses still exist.
    ui.reset();
    world.reset();
  }
};

// ---------------------------------------------------------------------------------------------
// The floor: the same draws with raw GL.

GLuint compile(std::string_view vs, std::string_view fs, const char* defines) {
  auto stage = [&](GLenum type, std::string_view src) {
    // GLSL wants #version ahead of other code, and the defines must precede the source they
    // switch. The std::string also supplies the terminating zero that glShaderSource needs when no
    // lengths are passed, which a string_view doesn't promise.
    std::string text = std::string("#version 330 core\n") + defines + "\n" + std::string(src);
    const char* p = text.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    return s;
  };
  GLuint prog = glCreateProgram();
  GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
  glAttachShader(prog, v);
  glAttachShader(prog, f);
  glLinkProgram(prog);
  // An attached shader is only marked for deletion here and goes away together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  return prog;
}

struct FloorMesh {
  // Both vertex arrays read the same vertex and index buffers; instancedVao adds a per-instance
  // matrix. count is the number of indices, not vertices.
  GLuint vao = 0, vbo = 0, ibo = 0, instancedVao = 0;
  GLsizei count = 0;
};

// Packs each vertex into 14 floats: position, normal, uv, position delta, normal delta.
// instanceVbo must already be generated but may still be empty, as the attributes only record
// which buffer to read.
FloorMesh upload(const eng::Mesh& m, GLuint instanceVbo) {
  std::vector<float> v;
  for (size_t i = 0; i < m.vertexCount(); ++i) {
    // Meshes without blend shapes, such as one with no morph target, get zero deltas, so one
    // vertex layout serves them all.
    eng::Vec3 d = m.blendShapes.empty() ? eng::Vec3(0) : m.blendShapes[0].positionDeltas[i];
    eng::Vec3 dn = m.blendShapes.empty() ? eng::Vec3(0) : m.blendShapes[0].normalDeltas[i];
    eng::Vec2 uv = i < m.uvs.size() ? m.uvs[i] : eng::Vec2(0);
    v.insert(v.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, m.normals[i].x, m.normals[i].y, m.normals[i].z, uv.x,
                       uv.y, d.x, d.y, d.z, dn.x, dn.y, dn.z});
  }
  FloorMesh f;
  f.count = GLsizei(m.indices.size());
  glGenBuffers(1, &f.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, f.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &f.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, f.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
  for (GLuint* vao : {&f.vao, &f.instancedVao}) {
    glGenVertexArrays(1, vao);
    glBindVertexArray(*vao);
    glBindBuffer(GL_ARRAY_BUFFER, f.vbo);
    // The sizes add up to 14 floats, hence the 56-byte stride. The attributes start at bytes 0,
    // 12, 24, 32 and 44, and must match the packing order above.
    const int sizes[] = {3, 3, 2, 3, 3};
    size_t off = 0;
    for (int a = 0; a < 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 56, reinterpret_cast<void*>(off * 4));
      off += size_t(sizes[a]);
    }
    // The index buffer binding is stored in the vertex array, so each of the two needs its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, f.ibo);
    if (vao == &f.instancedVao) {
      // glVertexAttribPointer captures the buffer bound at the time of the call, so this has to
      // follow the per-vertex attributes and precede the matrix columns.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      // A mat4 attribute takes four locations, here 5 to 8, one 16-byte column each within a
      // 64-byte stride. The divisor of 1 steps them once per instance rather than per vertex.
      for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(5 + c);
        glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(size_t(16 * c)));
        glVertexAttribDivisor(5 + c, 1);
      }
    }
  }
  glBindVertexArray(0);
  return f;
}

}  // namespace

static void BM_EngineFrame(benchmark::State& state) {
  auto platform = openWindow();
  if (!platform) return state.SkipWithError("no window");
  {
    EngineScene s;
    if (!s.build()) return state.SkipWithError("no GL backend");
    // Warm-up frames keep first-use costs out of the timing, and the glFinish() after them keeps
    // their GPU work out of the first iteration.
    for (int i = 0; i < 3; ++i) s.runFrame(*platform);
    glFinish();
    for (auto _ : state) {
      s.runFrame(*platform);
      // GL calls may return before the GPU is done; waiting here charges each iteration with its
      // own drawing.
      glFinish();
    }
    if (const char* shot = std::getenv("MORPHFALL_BENCH_SHOTS")) platform->screenshot(std::string(shot) + "/engine.png");
    const auto& st = s.backend->lastFrame();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["uiVertices"] = st.uiVertices;
  }
}
// Wall-clock time is used because time spent waiting for the GPU needn't show up as CPU time.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BareGlFloor(benchmark::State& state) {
  auto platform = openWindow();
  if (!platform) return state.SkipWithError("no window");
  // The UI's vertex count comes from the engine's own frame, so both sides fill the same quads.
  int uiVertices = 0;
  {
    // Lives only in this block, so the engine's scene and backend are gone before the plain GL
    // objects are made.
    EngineScene s;
    if (!s.build()) return state.SkipWithError("no GL backend");
    s.runFrame(*platform);
    uiVertices = s.backend->lastFrame().uiVertices;
  }
  eng::World world;  // only so that procedural meshes have a world to log into
  GLuint lit = compile(eng::glsl::LitVertex, eng::glsl::LitFragment, "");
  // Same sources as lit; only the define differs, and this program goes with the instancedVao of
  // the grass.
  GLuint inst = compile(eng::glsl::LitVertex, eng::glsl::LitFragment, "#define INSTANCED 1");
  GLuint sky = compile(eng::glsl::SkyVertex, eng::glsl::SkyFragment, "");
  GLuint ui = compile(eng::glsl::UiVertex, eng::glsl::UiFragment, "");
  GLuint instanceVbo, uiVbo, uiVao, emptyVao, white;
  glGenBuffers(1, &instanceVbo);
  glGenBuffers(1, &uiVbo);
  glGenVertexArrays(1, &uiVao);
  // The core profile requires a bound vertex array even for a draw that reads no attributes, as
  // the sky does.
  glGenVertexArrays(1, &emptyVao);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  // The step adds the current size to off and then advances a, giving byte offsets 0, 8, 16 and 32
  // in a 36-byte vertex of 9 floats.
  for (int a = 0, off = 0, sizes[] = {2, 2, 4, 1}; a < 4; off += sizes[a++]) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(size_t(off * 4)));
  }
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default minifying filter expects mipmaps, and this texture has only level 0, so without
  // this line it would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  FloorMesh meshes[3];
  for (int m = 0; m < 3; ++m) meshes[m] = upload(*eng::Mesh::makeMorph(MorphNames[m]), instanceVbo);
  FloorMesh blade = upload(*eng::Mesh::makePrimitive("grassBlade"), instanceVbo);
  std::vector<eng::Mat4> blades;
  for (int i = 0; i < Blades; ++i) blades.push_back(bladeMatrix(i));
  std::vector<float> uiData;
  // Six vertices make one quad, laid out 20 to a row: quad 21 starts at x = 25, y = 30. The corner
  // list below forms two triangles sharing the edge from (0,0) to (1,1).
  for (int q = 0; q < uiVertices / 6; ++q) {
    float x = float(q % 20) * 25, y = float(q / 20) * 30;
    for (auto [cx, cy] : {std::pair{0, 1}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {1, 0}})
      uiData.insert(uiData.end(), {x + 20 * cx, y + 24 * cy, 0, 0, 1, 1, 1, 0.8f, 0});
  }
  eng::CameraView view;
  view.position = CameraPosition;
  // The view matrix applies first, then the projection. Casting Width to float avoids an integer
  // division, which would make the aspect ratio 0.
  const eng::Mat4 vp = view.projectionMatrix(float(Width) / Height) * view.viewMatrix();
  // Looked up once because the shape loop sets them 200 times a frame.
  const GLint uModel = glGetUniformLocation(lit, "u_model"), uNormal = glGetUniformLocation(lit, "u_normalMatrix"),
              uColor = glGetUniformLocation(lit, "u_color"), uMorph = glGetUniformLocation(lit, "u_morph");
  // glUniform calls write to the program in use, so glUseProgram must lead. The colour set last is
  // the grass colour; for the lit program the shape loop replaces it before each draw.
  auto frameUniforms = [&](GLuint p) {
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "u_mainTexture"), 0);
    glUniform1i(glGetUniformLocation(p, "u_reflection"), 1);
    glBindTexture(GL_TEXTURE_2D, white);
    glUniformMatrix4fv(glGetUniformLocation(p, "u_viewProjection"), 1, GL_FALSE, &vp[0][0]);
    glUniform3f(glGetUniformLocation(p, "u_ambient"), 0.4f, 0.4f, 0.45f);
    glUniform3f(glGetUniformLocation(p, "u_lightDirection"), 0.35f, 0.85f, -0.4f);
    glUniform3f(glGetUniformLocation(p, "u_lightColor"), 0.75f, 0.75f, 0.72f);
    glUniform3f(glGetUniformLocation(p, "u_cameraPosition"), view.position.x, view.position.y, view.position.z);
    glUniform3f(glGetUniformLocation(p, "u_skyBottom"), 0.9f, 0.6f, 0.4f);
    glUniform3f(glGetUniformLocation(p, "u_skyTop"), 0.3f, 0.5f, 0.9f);
    glUniform4f(glGetUniformLocation(p, "u_color"), 0.3f, 0.8f, 0.3f, 1);
  };
  int64_t frame = 0;
  // Draws grass, shapes, sky, then UI. Each stage relies on the depth, culling and blend state
  // left by the one before, so moving a stage means moving its state changes too.
  auto draw = [&] {
    ++frame;
    platform->pumpEvents(world);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    frameUniforms(inst);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(blades.size() * sizeof(eng::Mat4)), blades.data(), GL_STREAM_DRAW);
    glBindVertexArray(blade.instancedVao);
    glDrawElementsInstanced(GL_TRIANGLES, blade.count, GL_UNSIGNED_INT, nullptr, Blades);
    glEnable(GL_CULL_FACE);
    frameUniforms(lit);
    for (int i = 0; i < Shapes; ++i) {
      eng::Mat4 m = eng::trsMatrix(shapePosition(i), eng::Quat(1, 0, 0, 0), eng::Vec3(0.5f));
      // The inverse transpose keeps normals perpendicular under scaling. For the 0.5 scale here it
      // is 2 times the identity.
      glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
      eng::Color c = shapeColor(i);
      glUniformMatrix4fv(uModel, 1, GL_FALSE, &m[0][0]);
      glUniformMatrix3fv(uNormal, 1, GL_FALSE, &n[0][0]);
      glUniform4f(uColor, c.r, c.g, c.b, c.a);
      // Turns the 0 to 100 weight into the 0 to 1 factor passed to the shader.
      glUniform1f(uMorph, shapeWeight(i, frame) / 100.0f);
      glBindVertexArray(meshes[i % 3].vao);
      glDrawElements(GL_TRIANGLES, meshes[i % 3].count, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_CULL_FACE);
    // The sky and UI leave the depth buffer untouched from here on.
    glDepthMask(GL_FALSE);
    glUseProgram(sky);
    glUniform3f(glGetUniformLocation(sky, "u_bottom"), 0.9f, 0.6f, 0.4f);
    glUniform3f(glGetUniformLocation(sky, "u_top"), 0.3f, 0.5f, 0.9f);
    glUniform1i(glGetUniformLocation(sky, "u_face"), -1);
    glBindVertexArray(emptyVao);
    // No buffer feeds these three vertices, so the shader has to produce their positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui);
    glUniform2f(glGetUniformLocation(ui, "u_screen"), Width, Height);
    glBindTexture(GL_TEXTURE_2D, white);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiData.size() * 4), uiData.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(uiData.size() / 9));
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so without this the next frame's depth clear would do nothing
    // and old depths would hide new shapes.
    glDepthMask(GL_TRUE);
    platform->present(world);
  };
  // The same three warm-up frames as the engine side, so both timings start at the same morph
  // phase.
  for (int i = 0; i < 3; ++i) draw();
  glFinish();
  for (auto _ : state) {
    draw();
    glFinish();
  }
  if (const char* shot = std::getenv("MORPHFALL_BENCH_SHOTS")) platform->screenshot(std::string(shot) + "/floor.png");
  state.counters["uiVertices"] = uiVertices;
  for (GLuint p : {lit, inst, sky, ui}) glDeleteProgram(p);
}
BENCHMARK(BM_BareGlFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    // The window and scene are local to the loop body, so each iteration starts from nothing, and
    // their teardown is timed as well.
    auto platform = openWindow();
    if (!platform) return state.SkipWithError("no window");
    EngineScene s;
    if (!s.build()) return state.SkipWithError("no GL backend");
    s.runFrame(*platform);
    glFinish();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

static void BM_SkyCubeMapRerender(benchmark::State& state) {
  auto platform = openWindow();
  if (!platform) return state.SkipWithError("no window");
  EngineScene s;
  if (!s.build()) return state.SkipWithError("no GL backend");
  // One full frame beforehand keeps first-frame setup out of the timed cube map renders.
  s.runFrame(*platform);
  auto& rs = eng::RenderSystem::of(*s.world);
  for (auto _ : state) {
    rs.renderToCubeMap(s.camera->view(), *s.cube);
    // Waits for the cube map drawing to finish, so that the time covers the GPU work and not just
    // issuing it.
    glFinish();
  }
  state.counters["faceSize"] = s.cube->size;
}
BENCHMARK(BM_SkyCubeMapRerender)->Unit(benchmark::kMicrosecond)->UseRealTime();
