/*
 * Checks what the render system hands to its backend each frame, using a NullRenderBackend that
 * records draws instead of making pixels. The fixture installs that backend in a headless world.
 * Tests then build objects, step the world with frames() and read the record. The draw lists and
 * lastFrame() describe the latest frame only, while total() adds up over frames, so a check
 * belongs right after the frame it is about.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vec3;

class RenderSystemTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // setBackend() takes ownership and returns the installed backend. The cast gets back the
    // recording interface, and the stored pointer owns nothing.
    backend_ =
        &static_cast<eng::NullRenderBackend&>(eng::RenderSystem::of(*world_).setBackend(std::make_unique<eng::NullRenderBackend>()));
  }
  eng::NullRenderBackend* backend_ = nullptr;
};

TEST_F(RenderSystemTest, OneSystemPerWorldDrawingEveryFrame) {
  auto& rs = eng::RenderSystem::of(*world_);
  EXPECT_EQ(&rs, &eng::RenderSystem::of(*world_));
  frames(3);
  EXPECT_EQ(rs.framesRendered(), 3);
  EXPECT_EQ(backend_->total().frames, 3);
  // No camera: the frame is only cleared.
  EXPECT_FALSE(backend_->lastView().hasCamera);
}

TEST_F(RenderSystemTest, DrawsEnabledRenderersOnActiveObjectsOnSeenLayers) {
  auto mesh = eng::Mesh::makePrimitive("cube");
  auto mat = std::make_shared<eng::Material>();
  auto* cam = world_->createObject("MainCamera")->add<eng::Camera>();
  // Bit n of the mask admits layer n. The value 1 lets through objects left on layer 0 and rejects
  // layer 3, whose bit is 8.
  cam->cullingMask = 1 << 0;
  auto addMesh = [&](const char* name) {
    auto* r = world_->createObject(name)->add<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material = mat;
    return r;
  };
  auto* drawn = addMesh("Drawn");
  drawn->object().setPosition(Vec3(4, 0, 0));
  // Each of the next four breaks exactly one condition for being drawn, so a filter that stops
  // working raises the mesh count above 2.
  addMesh("Disabled")->setEnabled(false);
  addMesh("Hidden")->object().setActive(false);
  addMesh("OtherLayer")->object().setLayer(3);
  addMesh("NoMesh")->mesh = nullptr;

  auto* skinned = world_->createObject("Shape")->add<eng::SkinnedMeshRenderer>();
  skinned->mesh = eng::Mesh::makeMorph("ballToDisc");
  skinned->setBlendShapeWeight(0, 30);

  auto* line = world_->createObject("Rope")->add<eng::LineRenderer>();
  line->setPoints({Vec3(0), Vec3(0, -1, 0), Vec3(0, -2, 0)});
  line->width = 0.05f;

  frames(1);
  const auto& n = backend_->lastFrame();
  // The two meshes are Drawn and Shape. The rope is counted separately as a line.
  EXPECT_EQ(n.meshDraws, 2);
  EXPECT_EQ(n.lineDraws, 1);
  ASSERT_EQ(backend_->meshes().size(), 2u);
  EXPECT_EQ(backend_->meshes()[0].mesh, mesh.get());
  EXPECT_EQ(backend_->meshes()[0].material, mat.get());
  // Column 3 of a glm matrix holds the translation, so this compares the world position.
  EXPECT_EQ(Vec3(backend_->meshes()[0].transform[3]), Vec3(4, 0, 0));
  EXPECT_TRUE(backend_->meshes()[0].blendWeights.empty());
  // Weights reach the backend on the 0 to 100 scale they were set in, not as fractions.
  EXPECT_EQ(backend_->meshes()[1].blendWeights, std::vector<float>{30});
  ASSERT_EQ(backend_->lines().size(), 1u);
  EXPECT_EQ(backend_->lines()[0].points, line->points);
  EXPECT_EQ(backend_->lines()[0].width, 0.05f);
  EXPECT_TRUE(backend_->lastView().hasCamera);

  // A camera that sees no layer draws only the sky.
  cam->cullingMask = 0;
  frames(1);
  EXPECT_EQ(backend_->lastFrame().drawCalls(), 0);
}

TEST_F(RenderSystemTest, InstancedCopiesAreOneDrawCall) {
  world_->createObject("MainCamera")->add<eng::Camera>();
  auto& rs = eng::RenderSystem::of(*world_);
  auto blade = eng::Mesh::makePrimitive("grassBlade");
  auto mat = std::make_shared<eng::Material>("grass");
  std::vector<eng::Mat4> matrices;
  // Each copy gets its own x, so comparing entry 999 below shows that the last matrix arrived in
  // its place.
  for (int i = 0; i < 1000; ++i) matrices.push_back(glm::translate(eng::Mat4(1), Vec3(i, 0, 0)));

  rs.drawInstanced(blade, mat, matrices);
  frames(1);
  EXPECT_EQ(backend_->lastFrame().instancedDraws, 1);
  EXPECT_EQ(backend_->lastFrame().instances, 1000);
  EXPECT_EQ(backend_->lastFrame().drawCalls(), 1);
  ASSERT_EQ(backend_->instanced().size(), 1u);
  EXPECT_EQ(backend_->instanced()[0].transforms[999], matrices[999]);
  // A queued draw lasts one frame: the component queues it again each frame.
  frames(1);
  EXPECT_EQ(backend_->lastFrame().instancedDraws, 0);

  // Growing from 1000 to 1024 goes one past the limit. The extra copy is dropped with a message
  // and the other 1023 are still drawn.
  matrices.resize(1024, eng::Mat4(1));
  eng::LogCapture log;
  rs.drawInstanced(blade, mat, matrices);
  frames(1);
  EXPECT_TRUE(log.contains("1024 copies exceeds the limit of 1023"));
  EXPECT_EQ(backend_->lastFrame().instances, 1023);
}

TEST_F(RenderSystemTest, LiveParticlesAreDrawn) {
  world_->createObject("MainCamera")->add<eng::Camera>();
  auto* fx = world_->createObject("Fx")->add<eng::ParticleEffect>();
  fx->count = 8;
  frames(1);
  EXPECT_EQ(backend_->lastFrame().particleDraws, 1);
  EXPECT_EQ(backend_->lastFrame().particles, 8);
  // These frames outlast the effect. Once it has stopped it causes no draw at all, rather than a
  // draw of zero particles.
  frames(120);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(backend_->lastFrame().particleDraws, 0);
}

// The list of renderers the frame draws follows every way a renderer can start or stop being
// drawable, from the very next frame.
TEST_F(RenderSystemTest, TheDrawnListFollowsEnablingActivationMovesAndDestruction) {
  world_->createObject("MainCamera")->add<eng::Camera>();
  auto mesh = eng::Mesh::makePrimitive("cube");
  // Each renderer stands at its own x, which tells the draws apart.
  auto addMesh = [&](float x, eng::SceneObject* parent = nullptr) {
    auto* r = world_->createObject("M", parent)->add<eng::MeshRenderer>();
    r->mesh = mesh;
    r->object().setPosition(Vec3(x, 0, 0));
    return r;
  };
  // Each call runs one frame, then lists the x of every mesh in draw order. Destruction that was
  // put off until the end of a frame therefore happens inside this call.
  auto drawnXs = [&] {
    frames(1);
    std::vector<float> xs;
    for (const auto& m : backend_->meshes()) xs.push_back(m.transform[3].x);
    return xs;
  };
  auto* group = world_->createObject("Group");
  auto* a = addMesh(1, group);
  auto* b = addMesh(2);
  auto* c = addMesh(3);
  EXPECT_EQ(drawnXs(), (std::vector<float>{1, 2, 3}));

  // The steps share one world and each starts from what the previous one left, so inserting or
  // reordering a step changes the lists expected after it.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<float> drawn;
  };
  // Filled in by the step that adds a renderer. The lambdas capture the variable by reference, so
  // later steps see the object although the table is built while this is still null.
  eng::MeshRenderer* late = nullptr;
  // Draw order follows the tree. After the move the roots are 2, 3 and 4, with the group and its
  // renderer 1 below 4, giving 2, 3, 4, 1. Renderer 3 is still drawn in the step that marks it and
  // is gone in the next, where 2 goes at once, leaving 4, 1.
  const Step steps[] = {
      {"disabled", [&] { b->setEnabled(false); }, {1, 3}},
      {"enabled again", [&] { b->setEnabled(true); }, {1, 2, 3}},
      {"parent switched off", [&] { group->setActive(false); }, {2, 3}},
      {"parent switched on", [&] { group->setActive(true); }, {1, 2, 3}},
      {"a renderer added", [&] { late = addMesh(4); }, {1, 2, 3, 4}},
      // The group moves after the others: its renderer is drawn in the tree's order.
      {"moved in the tree", [&] { group->setParent(&late->object()); }, {2, 3, 4, 1}},
      {"marked for destruction: drawn in the frame that ends with its destruction", [&] { world_->destroy(c); }, {2, 3, 4, 1}},
      {"object destroyed now", [&] { world_->destroyNow(&b->object()); }, {4, 1}},
      // Switching the new parent off takes the group's renderer with it.
      {"disabled while its object is off, then the object on",
       [&] {
         // The renderer is disabled while it is already undrawable, so switching the object back
         // on has to respect the enabled flag. Only renderer 1, further down the same branch,
         // returns.
         late->object().setActive(false);
         late->setEnabled(false);
         late->object().setActive(true);
       },
       {1}},
      {"enabled: back in", [&] { late->setEnabled(true); }, {4, 1}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(drawnXs(), step.drawn) << step.what;
  }
  // Renderer 1 was only ever hidden through its ancestors, so it ends enabled and active.
  EXPECT_TRUE(a->isActiveAndEnabled());
}

// A backend that draws nothing (a headless run's default) is asked, and the frame collects
// nothing for it: no scene draws, no queued copies kept, no user interface built.
TEST_F(RenderSystemTest, ABackendThatDrawsNothingIsHandedNothing) {
  auto& rs = eng::RenderSystem::of(*world_);
  // Passing null installs a default backend whose draws() is false, unlike a NullRenderBackend
  // constructed directly. It replaces the one backend_ points to, so this test reads quiet and
  // drawing instead.
  auto& quiet = static_cast<eng::NullRenderBackend&>(rs.setBackend(nullptr));
  EXPECT_FALSE(quiet.draws());
  EXPECT_TRUE(eng::NullRenderBackend().draws());
  world_->createObject("MainCamera")->add<eng::Camera>();
  auto* r = world_->createObject("Cube")->add<eng::MeshRenderer>();
  r->mesh = eng::Mesh::makePrimitive("cube");
  world_->createObject("Fx")->add<eng::ParticleEffect>()->count = 8;
  int overlays = 0;
  rs.setOverlay([&](eng::RenderBackend&) { ++overlays; });
  // The matrices sit behind a shared pointer so that its use count can reveal whether the queue
  // kept a reference.
  auto copies = std::make_shared<const std::vector<eng::Mat4>>(3, eng::Mat4(1));
  rs.drawInstanced(r->mesh, nullptr, copies);
  // A count of 1 means only this test holds the copies. A queued draw would have made it 2.
  EXPECT_EQ(copies.use_count(), 1);
  frames(2);
  // Frames are still counted while nothing is collected for them.
  EXPECT_EQ(rs.framesRendered(), 2);
  EXPECT_EQ(quiet.total().frames, 2);
  EXPECT_EQ(quiet.total().drawCalls(), 0);
  EXPECT_EQ(quiet.total().uiDraws, 0);
  EXPECT_EQ(overlays, 0);

  // Handed a backend that draws, the same frame is drawn in full.
  auto& drawing = static_cast<eng::NullRenderBackend&>(rs.setBackend(std::make_unique<eng::NullRenderBackend>()));
  // The earlier request was dropped, so the copies must be queued again to be drawn.
  rs.drawInstanced(r->mesh, nullptr, copies);
  frames(1);
  EXPECT_EQ(drawing.lastFrame().meshDraws, 1);
  EXPECT_EQ(drawing.lastFrame().particleDraws, 1);
  EXPECT_EQ(drawing.lastFrame().instances, 3);
  // The overlay ran only for the drawing backend: two quiet frames added nothing and this one
  // added 1.
  EXPECT_EQ(overlays, 1);
}

}  // namespace
