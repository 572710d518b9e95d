/*
 * Checks which camera leads, how its axes and view matrix follow its object, and what reaches the
 * render backend. A null backend takes the place of a real one and records the calls, so the tests
 * can read the view that a frame was drawn with.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/CubeMap.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;
using eng::Vec3;

class CameraTest : public test::EngineFixture {
 protected:
  Camera* camera(const char* name) { return world_->createObject(name)->add<Camera>(); }
};

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheMarkedOrNamedCameraThenTheFirst) {
  // The first created camera that is active and either marked or named "MainCamera" leads; without
  // one, the first active camera does. Neither sign outranks the other: `second` wins below
  // because it was created before `named`.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = camera("Overlay");
  Camera* second = camera("Other");
  EXPECT_EQ(Camera::main(), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->setEnabled(true);
  Camera* named = camera("MainCamera");
  EXPECT_EQ(Camera::main(), named);
  second->isMain = true;
  EXPECT_EQ(Camera::main(), second);
  second->object().setActive(false);
  EXPECT_EQ(Camera::main(), named);
  named->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, ForwardUpAndViewFollowTheObject) {
  Camera* cam = camera("MainCamera");
  cam->object().setPosition(Vec3(0, 5, -10));
  expectNear(cam->forward(), Vec3(0, 0, 1));
  expectNear(cam->up(), Vec3(0, 1, 0));

  // Turned 90 degrees about y it looks along +x; pitched down 90 about x it looks along -y.
  cam->object().setRotation(eng::eulerDegrees(Vec3(0, 90, 0)));
  expectNear(cam->forward(), Vec3(1, 0, 0));
  expectNear(cam->up(), Vec3(0, 1, 0));
  cam->object().setRotation(eng::eulerDegrees(Vec3(90, 0, 0)));
  expectNear(cam->forward(), Vec3(0, -1, 0));
  expectNear(cam->up(), Vec3(0, 0, 1));

  // View space looks along -z with the camera's right as +x.
  cam->object().setRotation(eng::Quat(1, 0, 0, 0));
  eng::Mat4 view = cam->view().viewMatrix();
  // The camera stands at (0, 5, -10). A point 3 ahead of it lands at z = -3; one 2 to the right
  // and 1 up keeps depth 0.
  expectNear(Vec3(view * eng::Vec4(0, 5, -7, 1)), Vec3(0, 0, -3));
  expectNear(Vec3(view * eng::Vec4(2, 6, -10, 1)), Vec3(2, 1, 0));
}

TEST_F(CameraTest, RenderToCubeMapAsksTheBackendAndCounts) {
  // The cast holds because setBackend() returns the backend just handed over. The render system
  // owns it, so the reference is good only while it stays installed.
  auto& backend =
      static_cast<eng::NullRenderBackend&>(eng::RenderSystem::of(*world_).setBackend(std::make_unique<eng::NullRenderBackend>()));
  Camera* cam = camera("CubemapCamera");
  cam->cullingMask = 0;
  eng::CubeMap cube;
  EXPECT_TRUE(cam->renderToCubeMap(cube));
  EXPECT_TRUE(cam->renderToCubeMap(cube));
  EXPECT_EQ(cube.renderCount(), 2u);
  EXPECT_EQ(backend.total().cubeMapRenders, 2);
}

// The frame is drawn through the main camera as it is at that frame: a change of camera made
// between two frames shows in the second.
TEST_F(CameraTest, TheFrameSeesACameraChangeAtOnce) {
  auto& backend =
      static_cast<eng::NullRenderBackend&>(eng::RenderSystem::of(*world_).setBackend(std::make_unique<eng::NullRenderBackend>()));
  // The x position serves as the camera's identity: the backend sees no names, but lastView()
  // shows the position.
  auto at = [&](const char* name, float x) {
    Camera* c = camera(name);
    c->object().setPosition(Vec3(x, 0, 0));
    return c;
  };
  Camera* a = at("A", 1);
  Camera* b = at("B", 2);
  // Filled in by a later step; the lambdas capture it by reference and so see the new value.
  Camera* c = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    float seenX;  // 0: no camera
  };
  // The steps build on one another, each starting from what the last one left, so their order
  // matters. When C is added and marked, B still leads as the earlier of the two; once B loses its
  // name, C takes over at x = 3.
  const Step steps[] = {
      {"the first camera", [] {}, 1},
      {"another marked main", [&] { b->isMain = true; }, 2},
      {"the marked one disabled", [&] { b->setEnabled(false); }, 1},
      {"another named the main camera",
       [&] {
         b->setEnabled(true);
         b->isMain = false;
         b->object().setName("MainCamera");
       },
       2},
      {"a camera added, marked: the earlier named one still leads", [&] { (c = at("C", 3))->isMain = true; }, 2},
      {"the named one renamed", [&] { b->object().setName("B"); }, 3},
      {"named again", [&] { b->object().setName("MainCamera"); }, 2},
      {"its object switched off", [&] { c->object().setActive(false); }, 2},
      {"the named one destroyed", [&] { world_->destroyNow(b); }, 1},
      {"the last one's object destroyed", [&] { world_->destroyNow(&a->object()); }, 0},
      {"the switched-off one back", [&] { c->object().setActive(true); }, 3},
  };
  for (const Step& step : steps) {
    step.act();
    frames(1);
    EXPECT_EQ(backend.lastView().hasCamera, step.seenX != 0) << step.what;
    // Position 0 stands for no camera, so no camera in the table may be placed there.
    if (step.seenX != 0) {
      EXPECT_EQ(backend.lastView().camera.position.x, step.seenX) << step.what;
    }
  }
}

}  // namespace
