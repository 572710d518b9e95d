#include "engine/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <functional>

#include "GlFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

std::shared_ptr<eng::Material> material(const eng::Color& c, const char* shader = "lit") {
  auto m = std::make_shared<eng::Material>(shader);
  m->setColor("_Color", c);
  return m;
}

/// A unit cube with blend shapes that carry it sideways, one unit per shape and direction.
std::shared_ptr<eng::Mesh> slidingCube(std::initializer_list<eng::Vec3> shifts) {
  auto mesh = eng::Mesh::makePrimitive("cube");
  for (const eng::Vec3& s : shifts) {
    eng::Mesh::BlendShape shape;
    shape.name = "shift";
    shape.positionDeltas.assign(mesh->vertexCount(), s);
    shape.normalDeltas.assign(mesh->vertexCount(), eng::Vec3(0));
    mesh->blendShapes.push_back(shape);
  }
  return mesh;
}

/// Runs a function in every frame hook (queues instanced draws as grass does).
struct Emitter : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Emitter>("GlTestEmitter").base<eng::Component>().done();
    return t;
  }
  std::function<void()> each;
  void onFrame() override { each(); }
};

class GlRenderBackendTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (HasFatalFailure()) return;
    // The camera five units in front of the origin, looking along +z at it.
    auto* cam = world_->createObject("MainCamera")->add<eng::Camera>();
    cam->object().setLocalPosition({0, 0, -5});
    cam->isMain = true;
    camera_ = cam;
    sky_ = std::make_shared<eng::Material>("sky");
    sky_->setColor("_Color1", eng::Color(1, 1, 0));  // bottom: yellow
    sky_->setColor("_Color2", eng::Color(0, 0, 1));  // top: blue
    scene()->renderSettings().skyMaterial = sky_;
    scene()->renderSettings().ambient = eng::Color(0.5f, 0.5f, 0.5f);
  }
  eng::MeshRenderer* cube(const eng::Vec3& at, const eng::Color& c) {
    auto* r = world_->createObject("Cube")->add<eng::MeshRenderer>();
    r->object().setLocalPosition(at);
    r->mesh = eng::Mesh::makePrimitive("cube");
    r->material = material(c);
    return r;
  }
  /// The colour at a pixel is mostly red, green or blue.
  static bool dominant(const uint8_t* p, int channel) {
    int o1 = p[(channel + 1) % 3], o2 = p[(channel + 2) % 3];
    return p[channel] > 80 && p[channel] > 2 * o1 && p[channel] > 2 * o2;
  }
  eng::Camera* camera_ = nullptr;
  std::shared_ptr<eng::Material> sky_;
};

TEST_F(GlRenderBackendTest, LitMeshInFrontOfTheGradientSky) {
  cube({0, 0, 0}, eng::Color(1, 0, 0));
  drawFrame();
  auto pic = capture();
  ASSERT_EQ(pic.width, Width);
  EXPECT_TRUE(dominant(pic.at(Width / 2, Height / 2), 0)) << "the red cube is missing from the middle";
  // Bottom of the screen is the sky's first colour, the top its second.
  EXPECT_GT(pic.count(0, 0, Width, 4, 255, 255, 0, 20), Width * 3);
  EXPECT_GT(pic.count(0, Height - 4, Width, Height, 0, 0, 255, 20), Width * 3);
  // The backend's own capture shows the same frame.
  std::string error;
  EXPECT_TRUE(backend_->saveScreenshot(dataDir() / "backend.png", &error)) << error;
}

TEST_F(GlRenderBackendTest, ClearColourWhenTheCameraDoesNotUseTheSky) {
  camera_->clearWithSky = false;
  camera_->clearColor = eng::Color(0, 1, 0);
  drawFrame();
  auto pic = capture();
  EXPECT_EQ(pic.count(0, 0, Width, Height, 0, 255, 0, 2), Width * Height);
}

TEST_F(GlRenderBackendTest, AmbientColourLightsTheShadedSide) {
  // The cube's face towards the camera looks away from the sun's z, so ambient carries much of it.
  auto* r = cube({0, 0, 0}, eng::Color(1, 1, 1));
  drawFrame();
  int dark = capture().at(Width / 2, Height / 2)[1];
  scene()->renderSettings().ambient = eng::Color(1, 1, 1);
  drawFrame();
  int bright = capture().at(Width / 2, Height / 2)[1];
  EXPECT_GT(bright, dark + 40);
  (void)r;
}

TEST_F(GlRenderBackendTest, BlendShapeWeightsMoveTheDrawnMesh) {
  // Shape 0 (GPU path) carries the cube right, shape 1 (CPU path) left.
  auto* r = world_->createObject("Morph")->add<eng::SkinnedMeshRenderer>();
  r->mesh = slidingCube({{1, 0, 0}, {-1, 0, 0}});
  r->material = material(eng::Color(1, 0, 0));
  const int left = Width / 2 - 70, right = Width / 2 + 70, mid = Height / 2;
  struct Case {
    float w0, w1;
    bool atLeft, atCentre, atRight;
    int cpuMorphs;
  };
  // Half of shape 0 leaves the cube over x = 0..1: the centre sample (x = 0.36) still sees it.
  const Case cases[] = {
      {0, 0, false, true, false, 0}, {100, 0, false, false, true, 0}, {0, 100, true, false, false, 1}, {50, 0, false, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weights " << c.w0 << ", " << c.w1);
    r->setBlendShapeWeight(0, c.w0);
    r->setBlendShapeWeight(1, c.w1);
    drawFrame();
    auto pic = capture();
    EXPECT_EQ(dominant(pic.at(left, mid), 0), c.atLeft);
    EXPECT_EQ(dominant(pic.at(Width / 2 + 20, mid), 0), c.atCentre);
    EXPECT_EQ(dominant(pic.at(right, mid), 0), c.atRight);
    EXPECT_EQ(backend_->lastFrame().cpuMorphs, c.cpuMorphs);
  }
  // The shared mesh itself never moved.
  EXPECT_FLOAT_EQ(r->mesh->bounds().center.x, 0);
}

TEST_F(GlRenderBackendTest, InstancedDrawIsOneCallForEveryCopy) {
  std::vector<eng::Mat4> grass;
  for (int i = 0; i < 1023; ++i) {
    float x = -1.2f + 2.4f * float(i % 33) / 32.0f, y = -2.0f + 4.0f * float(i / 33) / 30.0f;
    grass.push_back(eng::trsMatrix({x, y, 0}, eng::Quat(1, 0, 0, 0), eng::Vec3(0.05f)));
  }
  auto mesh = eng::Mesh::makePrimitive("cube");
  auto mat = material(eng::Color(0, 1, 0));
  auto& rs = eng::RenderSystem::of(*world_);
  world_->createObject("Grass")->add<Emitter>()->each = [&] { rs.drawInstanced(mesh, mat, grass); };
  drawFrame();
  const auto& s = backend_->lastFrame();
  EXPECT_EQ(s.instancedDraws, 1);
  EXPECT_EQ(s.instances, 1023);
  auto pic = capture();
  // Copies at both far corners of the grid are drawn.
  int w = Width, h = Height;
  auto px = [&](float x, float y) {  // world point on the z = 0 plane to pixels
    float halfH = 5 * std::tan(glm::radians(30.0f)), halfW = halfH * float(w) / float(h);
    return pic.at(int((x / halfW * 0.5f + 0.5f) * w), int((y / halfH * 0.5f + 0.5f) * h));
  };
  EXPECT_TRUE(dominant(px(-1.2f, -2.0f), 1));
  EXPECT_TRUE(dominant(px(1.2f, 2.0f), 1));
}

TEST_F(GlRenderBackendTest, LineIsAStripOfItsWidthFacingTheCamera) {
  auto* line = world_->createObject("Rope")->add<eng::LineRenderer>();
  line->setPoints({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}});
  line->width = 0.3f;
  line->color = eng::Color(1, 0, 0);
  drawFrame();
  auto pic = capture();
  float pixelsPerUnit = Height / (2 * 5 * std::tan(glm::radians(30.0f)));
  int half = int(0.15f * pixelsPerUnit);
  EXPECT_TRUE(dominant(pic.at(10, Height / 2), 0));
  EXPECT_TRUE(dominant(pic.at(Width - 10, Height / 2), 0));
  EXPECT_FALSE(dominant(pic.at(Width / 2, Height / 2 + half + 3), 0));
  EXPECT_FALSE(dominant(pic.at(Width / 2, Height / 2 - half - 3), 0));

  // Seen from above, a strip that kept the orientation it had for the first camera would be edge-on.
  camera_->object().setLocalPosition({0, 5, 0});
  camera_->object().setLocalRotation(eng::eulerDegrees({90, 0, 0}));
  drawFrame();
  EXPECT_TRUE(dominant(capture().at(Width / 2, Height / 2), 0));
}

TEST_F(GlRenderBackendTest, ParticlesAreDrawnAsSquaresWithTheirFade) {
  auto* fx = world_->createObject("Burst")->add<eng::ParticleEffect>();
  fx->count = 3;
  fx->speed = 0;
  fx->gravity = 0;
  fx->size = 1;
  fx->lifetime = 100;
  fx->color = eng::Color(0, 1, 0);
  fx->play();
  drawFrame();
  drawFrame();
  ASSERT_FALSE(fx->particles().empty());
  auto pic = capture();
  EXPECT_TRUE(dominant(pic.at(Width / 2, Height / 2), 1));
  EXPECT_GT(backend_->lastFrame().flatVertices, 0);
}

TEST_F(GlRenderBackendTest, SeeThroughMeshesBlendOverWhatIsBehind) {
  cube({0, 0, 0}, eng::Color(1, 0, 0));
  auto* front = cube({0, 0, -2}, eng::Color(0, 0, 1, 0.5f));
  front->material->shader = "unlit";
  drawFrame();
  // The picture must outlive the pointer into its pixels.
  const auto picture = capture();
  const uint8_t* p = picture.at(Width / 2, Height / 2);
  EXPECT_GT(p[0], 60);   // red behind shows through
  EXPECT_GT(p[2], 100);  // blue over it
}

TEST_F(GlRenderBackendTest, CubeMapHoldsTheSkyAndIsTheReflectionSource) {
  auto cubeMap = std::make_shared<eng::CubeMap>();
  cubeMap->size = 16;
  scene()->renderSettings().reflectionCube = cubeMap;
  ASSERT_TRUE(camera_->renderToCubeMap(*cubeMap));
  EXPECT_EQ(cubeMap->renderCount(), 1u);
  GLuint texture = backend_->cubeTexture(*cubeMap);
  ASSERT_NE(texture, 0u);

  // The faces follow GL's layout: +Y holds the top colour, -Y the bottom one.
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  auto centreOf = [&](int face) {
    std::vector<uint8_t> px(16 * 16 * 4);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, texture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const uint8_t* c = px.data() + (8 * 16 + 8) * 4;
    return std::array<int, 3>{c[0], c[1], c[2]};
  };
  EXPECT_EQ(centreOf(2), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(centreOf(3), (std::array<int, 3>{255, 255, 0}));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);

  // A mirror shows the cube's picture, not the sky of the moment: the sky turns magenta and the
  // cube is not rendered again. Facing the camera, the mirror reflects the horizon, halfway
  // between yellow and blue.
  auto* mirror = cube({0, 0, 0}, eng::Color(1, 1, 1));
  mirror->material->setFloat("_Reflectivity", 1);
  sky_->setColor("_Color1", eng::Color(1, 0, 1));
  sky_->setColor("_Color2", eng::Color(1, 0, 1));
  drawFrame();
  // The picture must outlive the pointer into its pixels.
  const auto picture = capture();
  const uint8_t* p = picture.at(Width / 2, Height / 2);
  EXPECT_NEAR(p[0], 128, 30);
  EXPECT_NEAR(p[1], 128, 30);
  EXPECT_NEAR(p[2], 128, 30);
}

TEST_F(GlRenderBackendTest, FaceByFaceCubeBakeMatchesTheLayeredOne) {
  // OpenGL ES bakes the sky cube one face at a time; every texel of every face must come out as
  // the desktop's single layered pass makes it, or reflections would differ between the builds.
  auto bake = [&](bool layered) {
    backend_->setLayeredCubeBake(layered);
    auto cubeMap = std::make_shared<eng::CubeMap>();
    cubeMap->size = 16;
    EXPECT_TRUE(camera_->renderToCubeMap(*cubeMap));
    GLuint texture = backend_->cubeTexture(*cubeMap);
    EXPECT_NE(texture, 0u);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    std::vector<uint8_t> all;
    for (int face = 0; face < 6; ++face) {
      std::vector<uint8_t> px(16 * 16 * 4);
      glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, texture, 0);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      all.insert(all.end(), px.begin(), px.end());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return all;
  };
  ASSERT_TRUE(backend_->layeredCubeBake());
  auto layered = bake(true);
  auto faceByFace = bake(false);
  ASSERT_EQ(layered.size(), faceByFace.size());
  EXPECT_EQ(layered, faceByFace);
  // Not a uniform fill: the faces hold the gradient (top face blue, bottom face yellow).
  EXPECT_NE(std::vector<uint8_t>(faceByFace.begin() + 2 * 1024, faceByFace.begin() + 3 * 1024),
            std::vector<uint8_t>(faceByFace.begin() + 3 * 1024, faceByFace.begin() + 4 * 1024));
}

}  // namespace
