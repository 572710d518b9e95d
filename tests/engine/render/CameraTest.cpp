#include "engine/render/Camera.h"

#include <gtest/gtest.h>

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
  expectNear(Vec3(view * eng::Vec4(0, 5, -7, 1)), Vec3(0, 0, -3));
  expectNear(Vec3(view * eng::Vec4(2, 6, -10, 1)), Vec3(2, 1, 0));
}

TEST_F(CameraTest, RenderToCubeMapAsksTheBackendAndCounts) {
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

}  // namespace
