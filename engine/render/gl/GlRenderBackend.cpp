/*
 * Records a frame's draws as command lists and turns them into GL calls in one go at the end. The
 * draw methods need beginFrame first, since it copies the camera they measure against and notes
 * the frame buffer and viewport to draw into. They append to shared arrays of weights, transforms
 * and coloured vertices, and the mesh commands hold offsets into those. endFrame sets the GL
 * state, walks the lists in a fixed order and remembers target and size for a screenshot. Cube
 * maps are baked at once, outside that queue, and later frames find them by address as
 * reflections.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/render/gl/GlApi.h"
#ifdef MORPHFALL_GLES
#include <emscripten/html5.h>
#else
#include <SDL2/SDL_video.h>
#endif

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaderSources.h"

namespace eng {

namespace {

// Entries not drawn for this many frames are freed; their mesh or texture may be gone.
constexpr int64_t EvictAfterFrames = 600;

// A mesh or line this see-through or less is blended and drawn after the opaque ones.
bool seeThrough(const Material* m) { return m && m->color("_Color").a < 0.999f; }

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::create() {
  // Every GL call needs a current context; without one the function loader has nothing to ask.
#ifdef MORPHFALL_GLES
  if (emscripten_webgl_get_current_context() == 0) {
    Log::error("Renderer: no WebGL 2 context is current; open the web platform first");
    return nullptr;
  }
#else
  // The context is tested first because asking for the version needs one; epoxy reports 3.3 as 33.
  if (!SDL_GL_GetCurrentContext() || epoxy_gl_version() < 33) {
    Log::error("Renderer: no OpenGL 3.3 context is current; open the window platform first");
    return nullptr;
  }
#endif
  std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
  // A half-built backend is destroyed here, which works because names not yet generated are still
  // 0.
  if (!b->init()) return nullptr;
  return b;
}

std::unique_ptr<RenderBackend> makeGlRenderBackend() { return GlRenderBackend::create(); }

GlRenderBackend::~GlRenderBackend() {
  for (auto& [c, cube] : cubes_) {
    glDeleteFramebuffers(1, &cube.fbo);
    glDeleteTextures(1, &cube.texture);
  }
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (flatVao_) glDeleteVertexArrays(1, &flatVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (flatVbo_) glDeleteBuffers(1, &flatVbo_);
}

void GlRenderBackend::lookUp(GlProgram& p, LitUniforms& u) {
  u.viewProjection = p.uniform("u_viewProjection");
  u.model = p.uniform("u_model");
  u.normalMatrix = p.uniform("u_normalMatrix");
  u.morph = p.uniform("u_morph");
  u.color = p.uniform("u_color");
  u.mainTexture = p.uniform("u_mainTexture");
  u.reflection = p.uniform("u_reflection");
  u.hasReflection = p.uniform("u_hasReflection");
  u.reflectivity = p.uniform("u_reflectivity");
  u.unlit = p.uniform("u_unlit");
  u.ambient = p.uniform("u_ambient");
  u.lightDirection = p.uniform("u_lightDirection");
  u.lightColor = p.uniform("u_lightColor");
  u.cameraPosition = p.uniform("u_cameraPosition");
  u.skyBottom = p.uniform("u_skyBottom");
  u.skyTop = p.uniform("u_skyTop");
}

bool GlRenderBackend::init() {
  std::string error;
  // The chain stops at the first program that fails, so error holds that one's message. The lit
  // sources are built twice, the second time with INSTANCED, which swaps the model uniform for
  // per-instance attributes.
  if (!lit_.build("lit", glsl::LitVertex, glsl::LitFragment, "", error) ||
      !litInstanced_.build("lit instanced", glsl::LitVertex, glsl::LitFragment, "#define INSTANCED 1", error) ||
      !sky_.build("sky", glsl::SkyVertex, glsl::SkyFragment, "", error) ||
#ifndef MORPHFALL_GLES
      !skyCube_.build("sky cube", glsl::SkyVertex, glsl::SkyFragment, "#define LAYERED 1", error, glsl::SkyCubeGeometry) ||
#endif
      !flatProgram_.build("flat", glsl::FlatVertex, glsl::FlatFragment, "", error) || !ui_.init(error)) {
    Log::errorf("Renderer: a shader does not build: {}", error);
    return false;
  }
  lookUp(lit_, litU_);
  lookUp(litInstanced_, instU_);
  // Samplers of different types may not share a texture unit in a draw, and both start at 0, so
  // the 2D texture gets unit 0 and the cube unit 1. Programs keep their uniforms, so once is
  // enough.
  for (auto* p : {&lit_, &litInstanced_}) {
    p->use();
    glUniform1i(p->uniform("u_mainTexture"), 0);
    glUniform1i(p->uniform("u_reflection"), 1);
  }
  skyBottomU_ = sky_.uniform("u_bottom");
  skyTopU_ = sky_.uniform("u_top");
  skyFaceU_ = sky_.uniform("u_face");
#ifndef MORPHFALL_GLES
  cubeBottomU_ = skyCube_.uniform("u_bottom");
  cubeTopU_ = skyCube_.uniform("u_top");
#endif
  flatViewProjectionU_ = flatProgram_.uniform("u_viewProjection");
  textures_ = std::make_unique<GlTextureCache>();
  // A core profile needs a vertex array bound for any draw, even for the sky, whose corners come
  // from the vertex index alone.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &flatVbo_);
  // The vertex array remembers flatVbo_ and this layout, so drawFlat just refills the buffer.
  // Vertices are 7 floats, 28 bytes apart, with the colour starting at byte 12.
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlRenderBackend::beginFrame(const FrameView& frame) {
  view_ = frame;
  uiList_ = nullptr;
  ++frame_;
  meshCommands_.clear();
  weights_.clear();
  instancedCommands_.clear();
  instanceTransforms_.clear();
  flat_.clear();
  stats_ = {};
  // Draw where the platform pointed us: its off-screen target, or a cube face's caller's buffer.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
}

void GlRenderBackend::drawMesh(const MeshDraw& d) {
  if (!d.mesh) return;
  // The command holds an offset because weights_ may move as it grows: after a mesh with 3
  // weights, one with 2 gets firstWeight 3 and weightCount 2. Mesh and material are bare pointers
  // and must live until endFrame.
  MeshCommand c{d.mesh, d.material, d.transform, weights_.size(), d.blendWeights.size(), 0};
  weights_.insert(weights_.end(), d.blendWeights.begin(), d.blendWeights.end());
  // One distance, to the middle of the bounds, stands for the whole mesh when see-through meshes
  // are sorted.
  Vec3 centre = Vec3(d.transform * Vec4(d.mesh->bounds().center, 1));
  c.distance = glm::length(centre - view_.camera.position);
  meshCommands_.push_back(c);
}

void GlRenderBackend::drawInstanced(const InstancedDraw& d) {
  if (!d.mesh || d.transforms.empty()) return;
  instancedCommands_.push_back({d.mesh, d.material, instanceTransforms_.size(), d.transforms.size()});
  instanceTransforms_.insert(instanceTransforms_.end(), d.transforms.begin(), d.transforms.end());
}

// Corners come in zigzag order: a and b are one edge, c and d the opposite one. The two triangles
// share the diagonal from b to c.
void GlRenderBackend::addFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& k) {
  auto v = [&](const Vec3& p) { return FlatVertex{p.x, p.y, p.z, k.r, k.g, k.b, k.a}; };
  flat_.insert(flat_.end(), {v(a), v(b), v(c), v(c), v(b), v(d)});
}

void GlRenderBackend::drawLines(const LineDraw& d) {
  if (d.points.size() < 2) return;
  Color k = d.color;
  if (d.material) {
    Color m = d.material->color("_Color");
    k = Color(k.r * m.r, k.g * m.g, k.b * m.b, k.a * m.a);
  }
  const Vec3 cam = view_.camera.position;
  const Vec3 camRight = view_.camera.rotation * Vec3(1, 0, 0);
  const size_t n = d.points.size();
  // Each point gets a sideways offset across the line as the camera sees it, so the strip keeps
  // its width from any angle.
  auto side = [&](size_t i) {
    // The tangent spans both neighbours, clamped at the ends: with 3 points, side(0) uses points 1
    // and 0, side(1) uses 2 and 0, side(2) uses 2 and 1.
    Vec3 tangent = d.points[std::min(i + 1, n - 1)] - d.points[i > 0 ? i - 1 : 0];
    Vec3 toCamera = cam - d.points[i];
    Vec3 s = glm::cross(tangent, toCamera);
    float len = glm::length(s);
    // A zero tangent, or one aimed straight at the camera, leaves nothing to normalise, so the
    // camera's right axis stands in and avoids a division by zero. A width of 0.2 gives an offset
    // of 0.1 either way.
    return (len > 1e-6f ? s / len : camRight) * (d.width * 0.5f);
  };
  Vec3 prevSide = side(0);
  for (size_t i = 1; i < n; ++i) {
    Vec3 s = side(i);
    addFlatQuad(d.points[i - 1] - prevSide, d.points[i - 1] + prevSide, d.points[i] - s, d.points[i] + s, k);
    // The next quad starts on the two corners this one ended on, so the strip has no gaps at
    // bends.
    prevSide = s;
  }
}

void GlRenderBackend::drawParticles(const ParticleDraw& d) {
  Color tint = d.material ? d.material->color("_Color") : Color(1, 1, 1, 1);
  // The camera's own axes span the quads, so particles lie parallel to the screen. A size of 2
  // puts the edges 1 unit from the centre.
  const Vec3 right = view_.camera.rotation * Vec3(1, 0, 0);
  const Vec3 up = view_.camera.rotation * Vec3(0, 1, 0);
  for (const auto& p : d.particles) {
    Color k(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
    if (k.a <= 0) continue;
    Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    addFlatQuad(p.position - r - u, p.position + r - u, p.position - r + u, p.position + r + u, k);
  }
}

void GlRenderBackend::skyColors(Color& bottom, Color& top) const {
  // Both ends start as the clear colour, so without settings or a sky Material the gradient is
  // flat. The colours are read from view_, which is why renderCubeMap swaps it while it draws.
  bottom = top = view_.camera.clearColor;
  const Material* sky = view_.settings ? dynamic_cast<const Material*>(view_.settings->skyMaterial.get()) : nullptr;
  if (!sky) return;
  bottom = sky->color("_Color1", bottom);
  top = sky->color("_Color2", top);
}

// Uniforms belong to one program, so both lit programs need their own call each frame. It leaves
// that program in use and texture unit 0 active, and setMaterial depends on both.
void GlRenderBackend::setFrameUniforms(GlProgram& p, const LitUniforms& u, const Mat4& viewProjection) {
  p.use();
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  Color ambient = view_.settings ? view_.settings->ambient : Color(0.4f, 0.4f, 0.45f, 1);
  glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
  Vec3 l = glm::normalize(lightDirection);
  glUniform3f(u.lightDirection, l.x, l.y, l.z);
  glUniform3f(u.lightColor, lightColor.r, lightColor.g, lightColor.b);
  const Vec3& cam = view_.camera.position;
  glUniform3f(u.cameraPosition, cam.x, cam.y, cam.z);
  Color bottom, top;
  skyColors(bottom, top);
  glUniform3f(u.skyBottom, bottom.r, bottom.g, bottom.b);
  glUniform3f(u.skyTop, top.r, top.g, top.b);
  const CubeMap* cube = view_.settings ? dynamic_cast<const CubeMap*>(view_.settings->reflectionCube.get()) : nullptr;
  // A cube that was not baked has no entry; the flag then becomes 0 and the shader reflects the
  // sky gradient instead.
  auto it = cube ? cubes_.find(cube) : cubes_.end();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_CUBE_MAP, it != cubes_.end() ? it->second.texture : 0);
  glUniform1i(u.hasReflection, it != cubes_.end());
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::setMaterial(const LitUniforms& u, const Material* m) {
  Color c = m ? m->color("_Color") : Color(1, 1, 1, 1);
  glUniform4f(u.color, c.r, c.g, c.b, c.a);
  // The shader mixes by this value, so it is held to 0..1: 1.4 counts as 1. Without a material the
  // surface is white, lit and not reflective.
  glUniform1f(u.reflectivity, m ? std::clamp(m->floatValue("_Reflectivity"), 0.0f, 1.0f) : 0.0f);
  glUniform1i(u.unlit, m && m->shader == "unlit");
  std::shared_ptr<Texture> tex = m ? m->texture("_MainTex") : nullptr;
  glBindTexture(GL_TEXTURE_2D, textures_->get(tex.get(), frame_));
}

// Expects lit_ to be in use with its frame uniforms set.
void GlRenderBackend::drawMeshCommand(const MeshCommand& c) {
  GlMeshCache::Entry* e = meshes_.get(*c.mesh, frame_);
  if (!e) return;
  std::span<const float> weights(weights_.data() + c.firstWeight, c.weightCount);
  // Blend shape 0 alone runs on the GPU; any other weight in use needs the CPU copy.
  bool others = false;
  // Weights beyond the mesh's blend shapes are ignored. Weights 50, 0, 0 stay on the GPU with
  // morph 0.5; 50, 20 take the CPU copy, and morph stays 0 so the shader adds no delta on top.
  for (size_t i = 1; i < weights.size() && i < c.mesh->blendShapes.size(); ++i) others |= weights[i] != 0;
  float morph = 0;
  unsigned vao = e->vao;
  if (others) {
    vao = meshes_.morphedVao(*e, *c.mesh, weights);
    ++stats_.cpuMorphs;
  } else if (!weights.empty() && !c.mesh->blendShapes.empty()) {
    morph = weights[0] / 100.0f;
  }
  glUniformMatrix4fv(litU_.model, 1, GL_FALSE, &c.transform[0][0]);
  // Meshes wind counter-clockwise seen from outside; a mirroring scale turns them inside out.
  glFrontFace(glm::determinant(glm::mat3(c.transform)) < 0 ? GL_CW : GL_CCW);
  // The inverse transpose keeps normals perpendicular under uneven scale. Scaled by (2, 1, 1), the
  // surface direction (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0),
  // so their dot product is still 0.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(c.transform)));
  glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform1f(litU_.morph, morph);
  setMaterial(litU_, c.material);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, GLsizei(e->indexCount), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  ++stats_.meshDraws;
}

void GlRenderBackend::drawInstancedCommands() {
  if (instancedCommands_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceTransforms_.size() * sizeof(Mat4)), instanceTransforms_.data(), GL_STREAM_DRAW);
  glUniform1f(instU_.morph, 0);
  for (const InstancedCommand& c : instancedCommands_) {
    GlMeshCache::Entry* e = meshes_.get(*c.mesh, frame_);
    if (!e) continue;
    Mesh::SubMesh sub = c.mesh->subMesh(0);
    // A range past the uploaded indices would read outside the index buffer, so such a draw is
    // dropped and not counted.
    if (sub.indexCount == 0 || sub.firstIndex + sub.indexCount > e->indexCount) continue;
    setMaterial(instU_, c.material);
    glBindVertexArray(meshes_.instancedVao(*e, instanceVbo_));
    // GL 3.3 has no base instance: point the matrix attributes at this draw's part of the buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int col = 0; col < 4; ++col)
      glVertexAttribPointer(5 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(c.firstTransform * sizeof(Mat4) + sizeof(float) * 4 * col));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(size_t(sub.firstIndex) * sizeof(uint32_t)), GLsizei(c.count));
    ++stats_.drawCalls;
    ++stats_.instancedDraws;
    stats_.instances += int(c.count);
  }
}

void GlRenderBackend::drawSky() {
  Color bottom, top;
  skyColors(bottom, top);
  sky_.use();
  glUniform3f(skyBottomU_, bottom.r, bottom.g, bottom.b);
  glUniform3f(skyTopU_, top.r, top.g, top.b);
  // Face -1 picks the screen gradient. It is set on every draw because a face-by-face cube bake
  // leaves 5 in the same uniform.
  glUniform1i(skyFaceU_, -1);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void GlRenderBackend::setLayeredCubeBake(bool layered) {
#ifdef MORPHFALL_GLES
  // skyCube_ is not built for OpenGL ES, so the layered path must stay off there.
  layered = false;
#endif
  layeredCubeBake_ = layered;
}

// renderCubeMap binds the frame buffer and sets the viewport beforehand. The layered path needs
// the whole cube attached; the other attaches each face itself.
void GlRenderBackend::drawSkyCube(unsigned texture) {
  Color bottom, top;
  skyColors(bottom, top);
  glBindVertexArray(emptyVao_);
  if (layeredCubeBake_) {
    skyCube_.use();
    glUniform3f(cubeBottomU_, bottom.r, bottom.g, bottom.b);
    glUniform3f(cubeTopU_, top.r, top.g, top.b);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return;
  }
  // Without geometry shaders the cube cannot be one layered target: one pass per face, the flat
  // sky program told which face it fills.
  sky_.use();
  glUniform3f(skyBottomU_, bottom.r, bottom.g, bottom.b);
  glUniform3f(skyTopU_, top.r, top.g, top.b);
  for (int f = 0; f < 6; ++f) {
    // The six face enums are consecutive, so f = 3 is negative Y, the same number the shader's
    // faceDirection turns into a downward direction.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(f), texture, 0);
    glUniform1i(skyFaceU_, f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
}

// Lines and particles share one draw and blend in the order they were added; endFrame sets the
// blend and depth state first.
void GlRenderBackend::drawFlat(const Mat4& viewProjection) {
  if (flat_.empty()) return;
  flatProgram_.use();
  glUniformMatrix4fv(flatViewProjectionU_, 1, GL_FALSE, &viewProjection[0][0]);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(flat_.size() * sizeof(FlatVertex)), flat_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(flat_.size()));
  stats_.flatVertices = int(flat_.size());
  ++stats_.drawCalls;
}

void GlRenderBackend::endFrame() {
  // State is set afresh because other GL code may have run since beginFrame. The scissor test and
  // depth mask must be settled before glClear, which obeys both.
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, exactly the cleared value, so GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  Color clear = view_.hasCamera ? view_.camera.clearColor : Color(0, 0, 0, 1);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (view_.hasCamera) {
    // A viewport of zero height would divide by zero, so the ratio falls back to 1; 1920 by 1080
    // gives about 1.78.
    float aspect = viewport_[3] > 0 ? float(viewport_[2]) / float(viewport_[3]) : 1.0f;
    Mat4 viewProjection = view_.camera.projectionMatrix(aspect) * view_.camera.viewMatrix();
    // Instanced copies are grass blades and such, thin enough to be seen from both sides.
    setFrameUniforms(litInstanced_, instU_, viewProjection);
    drawInstancedCommands();
    // Closed meshes show only their outside: half the pixels to shade, and a see-through mesh
    // blends once rather than over its own back.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    setFrameUniforms(lit_, litU_, viewProjection);
    std::vector<const MeshCommand*> blended;
    for (const MeshCommand& c : meshCommands_) {
      if (seeThrough(c.material)) blended.push_back(&c);
      else drawMeshCommand(c);
    }
    // The sky goes behind what is drawn: at the far plane, only where nothing covers it, which
    // saves filling the screen twice on a software rasteriser.
    bool sky = view_.camera.clearWithSky && view_.settings && dynamic_cast<const Material*>(view_.settings->skyMaterial.get());
    if (sky) {
      glDepthMask(GL_FALSE);
      drawSky();
      glDepthMask(GL_TRUE);
    }
    if (!blended.empty()) {
      // Farthest first: distances 3, 9, 5 draw as 9, 5, 3. The stable sort keeps equal distances
      // in the order they were submitted.
      std::stable_sort(blended.begin(), blended.end(), [](auto* a, auto* b) { return a->distance > b->distance; });
      glEnable(GL_BLEND);
      // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5
      // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended meshes are still hidden by opaque ones but write no depth, so they cannot hide
      // what is drawn after them.
      glDepthMask(GL_FALSE);
      // drawSky may have switched programs; the uniforms set on lit_ earlier are still in place.
      lit_.use();
      for (const MeshCommand* c : blended) drawMeshCommand(*c);
    }
    // Line strips can wind either way on screen, so culling would drop some of them.
    glDisable(GL_CULL_FACE);
    // The last mesh may have left GL_CW. Instanced draws do not set the winding, so the next
    // frame's normals would otherwise flip to the wrong side.
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawFlat(viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // The list is held by pointer, so its owner must keep it alive until here. It is drawn even
  // without a camera.
  if (uiList_) {
    ui_.draw(*uiList_, view_, Vec2(float(viewport_[2]), float(viewport_[3])), *textures_, frame_);
    stats_.uiVertices = int(ui_.lastVertexCount());
    stats_.drawCalls += int(ui_.lastBatchCount());
    uiList_ = nullptr;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  lastTarget_ = target_;
  lastSize_[0] = viewport_[2];
  lastSize_[1] = viewport_[3];
  // The caches are swept every 300 frames, not on each one; at frame 900 the cutoff is frame 300.
  if (frame_ % 300 == 0) {
    meshes_.evictOlderThan(frame_ - EvictAfterFrames);
    textures_->evictOlderThan(frame_ - EvictAfterFrames);
  }
}

bool GlRenderBackend::renderCubeMap(const CameraView& camera, const RenderSettings& settings, CubeMap& cube) {
  int size = std::clamp(int(cube.size), 1, 4096);
  // A new cube gets a zeroed entry here, and as size is at least 1, its 0 forces the allocation
  // below. A later size change keeps the GL names and replaces the storage.
  Cube& c = cubes_[&cube];
  if (c.size != size) {
    if (!c.texture) glGenTextures(1, &c.texture);
    if (!c.fbo) glGenFramebuffers(1, &c.fbo);
    glBindTexture(GL_TEXTURE_CUBE_MAP, c.texture);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, and none are made here, so without GL_LINEAR the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
    c.size = size;
  }
  GLint previous = 0, viewport[4];
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The bake borrows view_ and puts it back, along with the frame buffer and viewport, so it can
  // run between beginFrame and endFrame.
  FrameView saved = view_;
  view_.hasCamera = true;
  view_.camera = camera;
  view_.settings = &settings;
  glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
#ifndef MORPHFALL_GLES
  // The whole cube as one layered target: one draw fills all six faces.
  if (layeredCubeBake_) glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, c.texture, 0);
  else
#endif
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, c.texture, 0);
  glViewport(0, 0, size, size);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) drawSkyCube(c.texture);
  view_ = saved;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  if (!ok) {
    Log::errorf("Renderer: the driver cannot draw into a {}-pixel cube map", size);
    // With the entry gone, cubeTexture reports 0 and the next try allocates from scratch. c refers
    // into the map, so its names are deleted before the erase.
    glDeleteFramebuffers(1, &c.fbo);
    glDeleteTextures(1, &c.texture);
    cubes_.erase(&cube);
  }
  return ok;
}

bool GlRenderBackend::saveScreenshot(const std::filesystem::path& file, std::string* error) {
  int w = lastSize_[0], h = lastSize_[1];
  if (frame_ == 0 || w <= 0 || h <= 0) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  // Four bytes per pixel: 1920 by 1080 takes 8294400. Starting from size_t keeps the product out
  // of int range limits.
  std::vector<uint8_t> pixels(size_t(w) * h * 4);
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(lastTarget_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
  // Rows from the top, fully opaque, as the screen shows them.
  std::vector<uint8_t> flipped(pixels.size());
  size_t row = size_t(w) * 4;
  // GL returns the bottom row first: with h = 3, output row 0 copies row 2.
  for (int y = 0; y < h; ++y) std::copy_n(pixels.data() + row * (h - 1 - y), row, flipped.data() + row * y);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::string why;
  if (!writePngFile(file.string(), w, h, flipped.data(), why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

}  // namespace eng
