/*
 * Places group members at chosen heights, runs whole frames and reads two values from the
 * follower: height, the target it has settled on, and the position of its object, which moves
 * toward that target. The target lies between the average and the lowest member, never rises, and
 * stops at the lowest finish platform if there is one. Most tests use a speed so high that the
 * camera lands on its target within one frame, which lets them check the target alone; the others
 * use a slower speed to see the approach itself.
 */
#include "game/gameplay/CameraFollower.h"

#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/FinishPlatform.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/PlayerController.h"

namespace gameplay_test {
namespace {

class CameraFollowerTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    registerGameplayTypes();
    // Created before any member or camera, because a camera looks up its controller itself and the
    // tests never assign one.
    world_->createObject("Player")->add<PlayerController>();
  }
  /// A group member that stays where it is put: no gravity, no lift.
  BlendShape* member(const std::string& name, float y) {
    BlendShape* s = shape(name, {0, y, 0}, [](BlendShape& b) { b.playerAtStart = true; });
    body(*s).setUseGravity(false);
    return s;
  }
  // Unless told otherwise the camera starts at height 10, above most of the groups, since it can
  // only move down.
  CameraFollower* camera(float followSpeed, float spread, const eng::Vec3& at = {2, 10, -7}) {
    eng::SceneObject* o = world_->createObject("Camera");
    // Stays inactive until position and settings are in place: the follower takes its starting
    // height from the object, and would otherwise start from the wrong one.
    o->setActive(false);
    o->setPosition(at);
    o->add<eng::Camera>();
    auto* f = o->add<CameraFollower>();
    f->followSpeed = followSpeed;
    f->maxMinAverageDist = spread;
    o->setActive(true);
    return f;
  }
  static void moveTo(BlendShape& s, float y) { s.object().setPosition({s.object().position().x, y, 0}); }
  // At 1/60 s per frame this gives about 16.7, far more than the whole gap; the step stops at the
  // target, so one frame is enough to arrive.
  static constexpr float Snap = 1000;  // frame time × speed well above 1
};

TEST_F(CameraFollowerTest, TheTargetLeansFromTheAverageToTheLowestShapeWithTheSpread) {
  // Heights 0, 0 and 9: average 3, lowest 0, spread 3. One camera per spread limit, same group.
  member("A", 0);
  member("B", 0);
  member("C", 9);
  struct Case {
    float maxMinAverageDist;
    float expected;
    CameraFollower* camera = nullptr;
  };
  // The lean is spread / limit, at most 1, and the target is average - lean × spread. Limit 6
  // gives 3 / 6 = 0.5 and 3 - 1.5 = 1.5; limit 12 gives 0.25 and 2.25. Limits 2 and 3 reach the
  // full lean and so the lowest shape at 0, and a limit of 0 must also end there.
  Case cases[] = {{2, 0}, {3, 0}, {6, 1.5f}, {12, 2.25f}, {0, 0}};
  // Every camera is made before the single frame runs, so all of them see the same group; the
  // reference is needed to keep the pointer in the case.
  for (Case& c : cases) {
    c.camera = camera(Snap, c.maxMinAverageDist);
    ASSERT_TRUE(c.camera->playerController);
    ASSERT_TRUE(c.camera->myCamera);
    EXPECT_FLOAT_EQ(c.camera->height, 10) << "starts at the camera's height";
  }
  frames(1);
  for (const Case& c : cases) {
    EXPECT_NEAR(c.camera->height, c.expected, 1e-4f) << "spread limit " << c.maxMinAverageDist;
    EXPECT_NEAR(c.camera->object().position().y, c.expected, 1e-4f) << "spread limit " << c.maxMinAverageDist;
  }
}

TEST_F(CameraFollowerTest, AGroupAtOneHeightIsTargetedThereAndTheCameraOnlyFalls) {
  BlendShape* a = member("A", 4);
  BlendShape* b = member("B", 4);
  // Both members stand at 4, so the spread is 0 and the average is also the lowest height,
  // whatever the limit.
  CameraFollower* f = camera(Snap, 2);
  frames(1);
  EXPECT_NEAR(f->object().position().y, 4, 1e-4f);
  moveTo(*a, 8);
  moveTo(*b, 8);
  // Several frames, so that even a slow climb toward 8 would show.
  frames(3);
  EXPECT_NEAR(f->height, 4, 1e-4f) << "shapes bouncing up never lift the camera";
  EXPECT_NEAR(f->object().position().y, 4, 1e-4f);
  moveTo(*a, 1);
  moveTo(*b, 1);
  frames(1);
  EXPECT_NEAR(f->object().position().y, 1, 1e-4f);
  // 2 and -7 are the default start given by camera().
  EXPECT_FLOAT_EQ(f->object().position().x, 2) << "the horizontal position never changes";
  EXPECT_FLOAT_EQ(f->object().position().z, -7);
}

TEST_F(CameraFollowerTest, EachFrameClosesFrameTimeTimesSpeedOfTheGap) {
  member("A", 0);
  // 30 per second at 1/60 s per frame: half the gap each frame.
  CameraFollower* f = camera(30, 2);
  // 30 / 60 = 0.5, so the camera goes from 10 to 5 and then to 2.5.
  frames(1);
  EXPECT_NEAR(f->object().position().y, 5, 1e-4f);
  frames(1);
  EXPECT_NEAR(f->object().position().y, 2.5f, 1e-4f);
  // The target itself is not smoothed: it is already at 0 while the camera is still on its way.
  EXPECT_FLOAT_EQ(f->height, 0);
}

TEST_F(CameraFollowerTest, WithoutActiveShapesTheCameraHolds) {
  CameraFollower* f = camera(Snap, 2);
  frames(3);
  EXPECT_FLOAT_EQ(f->object().position().y, 10) << "no group at all";
  // A member joining later moves it; once the group is empty again it stays put.
  BlendShape* a = member("A", 3);
  world_->find<PlayerController>()->AddShape(a);
  // A slower second camera covers only half of the way from 10 to 3 and stands near 6.5 when the
  // group empties. A camera already at its target would stand still anyway and prove nothing.
  CameraFollower* g = camera(30, 2, {0, 10, 0});
  frames(1);
  float y = g->object().position().y;
  ASSERT_LT(y, 10);
  world_->destroyNow(&a->object());
  frames(3);
  EXPECT_FLOAT_EQ(g->object().position().y, y) << "the group emptied: the camera stays where it was";
}

TEST_F(CameraFollowerTest, TheLevelCameraTemplateIsTheMainCameraAndFollows) {
  // Opened before the template is fetched, so a failed load can be explained by the first captured
  // text.
  eng::LogCapture log;
  eng::SceneObject* tpl = world_->assets().templateRoot("LevelCamera");
  ASSERT_NE(tpl, nullptr) << (log.texts().empty() ? "" : log.texts().front());
  member("A", 0);
  eng::SceneObject* cam = world_->clone(*tpl, eng::Vec3(0, 6, -10), tpl->rotation());
  auto* f = cam->get<CameraFollower>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->myCamera.get(), eng::Camera::main());
  // Only the sign is checked, so the template can be tuned without touching this test.
  EXPECT_GT(f->followSpeed, 0);
  EXPECT_GT(f->maxMinAverageDist, 0);
  frames(30);
  EXPECT_LT(cam->position().y, 6);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.texts().empty() ? "" : log.texts().front());
}

TEST_F(CameraFollowerTest, ShapesFallingPastTheFinishLeaveTheCameraAtItsLastPlatform) {
  // The camera reads only where the platforms stand: they have no colliders, which they report.
  eng::LogCapture platformsWithoutColliders;
  eng::SceneObject* row = world_->createObject("Finish");
  row->setPosition({0, -20, 0});
  auto* finish = row->add<Finish>();
  for (float y : {0.0f, -3.0f}) {
    eng::SceneObject* p = world_->createObject("Platform", row);
    // Relative to the row at -20, so the platforms stand at -20 and -23 in the world; the lower
    // one sets the floor.
    p->setLocalPosition({0, y, 0});
    finish->platforms.emplace_back(p->add<FinishPlatform>());
  }
  BlendShape* s = member("A", 0);
  CameraFollower* c = camera(Snap, 0);
  frames(1);
  ASSERT_EQ(c->floorHeight(), std::optional<float>(-23.0f));
  // -21 is still above the floor and is followed; -40 and -200 lie below it and must both leave
  // the target at -23.
  for (float y : {-21.0f, -40.0f, -200.0f}) {
    moveTo(*s, y);
    frames(1);
  }
  EXPECT_FLOAT_EQ(c->height, -23);
  EXPECT_NEAR(c->object().position().y, -23, 1e-3f);
}

TEST_F(CameraFollowerTest, WithoutAFinishTheCameraFollowsAllTheWay) {
  BlendShape* s = member("A", 0);
  CameraFollower* c = camera(Snap, 0);
  moveTo(*s, -200);
  frames(2);
  // No finish means an empty optional, not a floor of 0, which would have stopped the camera at 0.
  EXPECT_FALSE(c->floorHeight());
  EXPECT_NEAR(c->object().position().y, -200, 1e-2f);
}

// The target only ever falls: a finish above the camera's start does not lift it.
TEST_F(CameraFollowerTest, AFinishAboveTheStartNeverLiftsTheTarget) {
  eng::LogCapture platformsWithoutColliders;
  eng::SceneObject* row = world_->createObject("Finish");
  row->setPosition({0, 10, 0});
  auto* finish = row->add<Finish>();
  eng::SceneObject* p = world_->createObject("Platform", row);
  finish->platforms.emplace_back(p->add<FinishPlatform>());
  member("A", 20);
  // The camera starts at 0, below both the member at 20 and the platform at 10. Raising the target
  // to the floor as the last step would give 10; the current height has to win, so it stays at 0.
  CameraFollower* c = camera(Snap, 0, {2, 0, -7});
  frames(3);
  EXPECT_LE(c->height, 0.0f);
  EXPECT_NEAR(c->object().position().y, 0, 1e-3f);
}

}  // namespace
}  // namespace gameplay_test
