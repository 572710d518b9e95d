/*
 * Places a CameraFacingBillboard in a world with two cameras and checks after a frame that it has
 * taken over the main camera's rotation while keeping its own position. A second turn of the
 * camera shows that this happens continuously, not just at creation.
 */
#include "game/gameplay/CameraFacingBillboard.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "support/EngineFixture.h"

namespace {

class CameraFacingBillboardTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderTypes();
    registerGameplayTypes();
  }
};

TEST_F(CameraFacingBillboardTest, TheObjectLooksWhereTheMainCameraLooksAndSharesItsRoll) {
  // A second camera that is not the main one must not be followed.
  world_->createObject("Other")->add<eng::Camera>();
  eng::SceneObject* cam = world_->createObject("Cam");
  // The camera added earlier does not have this flag set, so following the first camera found
  // would fail the checks below.
  cam->add<eng::Camera>()->isMain = true;
  cam->setPosition({0, 8, -10});
  cam->setRotation(eng::eulerDegrees({25, 40, 15}));
  eng::SceneObject* label = world_->createObject("Label");
  label->setPosition({3, 1, 4});
  label->add<CameraFacingBillboard>();
  frames(1);
  auto near = [](const eng::Vec3& a, const eng::Vec3& b) { return glm::distance(a, b) < 1e-4f; };
  EXPECT_TRUE(near(label->forward(), cam->forward()));
  // Equal forward vectors would still allow any roll; comparing up as well covers the camera's 15
  // degrees.
  EXPECT_TRUE(near(label->up(), cam->up()));
  EXPECT_EQ(label->position(), eng::Vec3(3, 1, 4));
  // It keeps following when the camera turns.
  cam->setRotation(eng::eulerDegrees({-10, 200, 0}));
  frames(1);
  EXPECT_TRUE(near(label->forward(), cam->forward()));
  EXPECT_TRUE(near(label->up(), cam->up()));
}

}  // namespace
