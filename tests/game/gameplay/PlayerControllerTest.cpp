#include "game/gameplay/PlayerController.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameplayFixture.h"

namespace gameplay_test {
namespace {

using eng::Quat;
using eng::Vec3;

/// Weightless shapes, so positions and turns are only what the controller makes of them.
class PlayerControllerTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    eng::Physics::of(*world_).setGravity(Vec3(0));
  }
  PlayerController* controller(float sensitivity = 0.01f, float reach = 1) {
    auto* o = world_->createObject("Player");
    auto* p = o->add<PlayerController>();
    p->sensitivity = sensitivity;
    p->shapeActivateDistance = reach;
    return p;
  }
  BlendShape* member(const Vec3& at) {
    return shape("Member", at, [](BlendShape& b) { b.playerAtStart = true; });
  }
  /// One frame with the pointer held (or not) at x.
  void frameAt(bool held, float x) {
    pointer(held, x);
    frames(1);
  }
  static float angle(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
};

TEST_F(PlayerControllerTest, SlideMovesBlendingByPixelsTimesSensitivityTimesFrameTime) {
  PlayerController* p = controller(0.01f);
  p->blending = 0.5f;
  BlendShape* s = member(Vec3(0));
  frameAt(true, 100);  // first frame of the press: only the starting point
  EXPECT_FLOAT_EQ(p->blending, 0.5f);
  frameAt(true, 130);
  EXPECT_FLOAT_EQ(p->blending, 0.5f + 30 * 0.01f * FrameTime);
  EXPECT_FLOAT_EQ(s->blending, p->blending);
  const float after = p->blending;
  frameAt(true, 130);  // held still
  EXPECT_FLOAT_EQ(p->blending, after);
  frameAt(false, 400);  // released, wherever the pointer goes
  frameAt(false, 20);
  EXPECT_FLOAT_EQ(p->blending, after);
  EXPECT_FLOAT_EQ(s->blending, after);
}

TEST_F(PlayerControllerTest, FirstFrameOfAPressNeverChangesBlending) {
  PlayerController* p = controller(1.0f);
  p->blending = 0.5f;
  member(Vec3(0));
  frameAt(true, 1000);
  frameAt(true, 1000);
  frameAt(false, 1000);
  // The next press starts far to the left of where the last one ended.
  frameAt(true, 0);
  EXPECT_FLOAT_EQ(p->blending, 0.5f);
  frameAt(true, 6);
  EXPECT_FLOAT_EQ(p->blending, 0.5f + 6 * FrameTime);
}

TEST_F(PlayerControllerTest, APressAlreadyDownWhenTheLevelComesUpSteersNothingUntilLifted) {
  pointer(true, 100);  // went down in the level before, still held
  frames(1);
  PlayerController* p = controller(1.0f);
  p->blending = 0.5f;
  member(Vec3(0));
  for (float x : {100.0f, 200.0f, 400.0f}) frameAt(true, x);
  EXPECT_FLOAT_EQ(p->blending, 0.5f);
  frameAt(false, 400);
  frameAt(true, 400);
  frameAt(true, 412);
  EXPECT_FLOAT_EQ(p->blending, 0.5f + 12 * FrameTime);
}

TEST_F(PlayerControllerTest, AHeldGroupStandsStillUntilLetGoAndThePressSteersFromThere) {
  eng::Physics::of(*world_).setGravity(Vec3(0, -9.81f, 0));
  PlayerController* p = controller(1.0f, 5);
  p->blending = 0.5f;
  p->HoldStill(true);
  BlendShape* s = member(Vec3(0, 3, 0));
  BlendShape* idle = shape("Idle", Vec3(0.5f, 3, 0));
  const Quat turn = s->object().rotation();
  frameAt(true, 100);  // the tap that starts the level goes down while the group is held
  for (float x : {150.0f, 300.0f}) frameAt(true, x);
  ASSERT_EQ(p->activeShapesCount(), 1);
  EXPECT_FLOAT_EQ(p->blending, 0.5f);
  EXPECT_NEAR(glm::distance(s->object().position(), Vec3(0, 3, 0)), 0, 1e-6f);
  EXPECT_LT(angle(s->object().rotation(), turn), 1e-3f) << "no spin while held";
  EXPECT_TRUE(body(*s).isKinematic());
  EXPECT_NE(skin(*s).material, materialSleep) << "a held member keeps the group's look";
  EXPECT_EQ(p->inActiveShapes.size(), 1u) << "no idle shape joins while held";

  p->HoldStill(false);
  EXPECT_FALSE(body(*s).isKinematic());
  frameAt(true, 306);  // only the travel after the group was let go counts
  EXPECT_FLOAT_EQ(p->blending, 0.5f + 6 * FrameTime);
  EXPECT_EQ(p->activeShapesCount(), 2) << "the idle shape beside it joins";
  EXPECT_FALSE(body(*idle).isKinematic());
  steps(30);
  EXPECT_LT(s->object().position().y, 2.5f);
}

TEST_F(PlayerControllerTest, SlideStopsAtTheBoundsAndInvertingOnlyTurnsWhatShapesGet) {
  struct Case {
    bool invert;
    float travel;  // pixels per frame, after the first frame of the press
    float blending, shapes;
  };
  const Case cases[] = {
      {false, -300, 0, 0},
      {false, 300, 1, 1},
      {true, 300, 1, 0},
      {true, -300, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "invert " << c.invert << " travel " << c.travel);
    PlayerController* p = controller(1.0f);
    p->invertBlending = c.invert;
    p->blending = 0.5f;
    BlendShape* s = member(Vec3(0));
    float x = 500;
    frameAt(true, x);
    for (int i = 0; i < 5; ++i) frameAt(true, x += c.travel);
    EXPECT_FLOAT_EQ(p->blending, c.blending);
    EXPECT_FLOAT_EQ(s->blending, c.shapes);
    frameAt(false, x);
    world_->destroyNow(&p->object());
    world_->destroyNow(&s->object());
  }
}

TEST_F(PlayerControllerTest, WithoutActiveShapesNothingIsReadOrCollected) {
  PlayerController* p = controller(1.0f, 5);
  p->blending = 0.5f;
  BlendShape* idle = shape("Idle", Vec3(0.1f, 0, 0));
  frameAt(true, 100);
  frameAt(true, 200);
  frameAt(true, 300);
  EXPECT_FLOAT_EQ(p->blending, 0.5f);
  EXPECT_EQ(p->activeShapesCount(), 0);
  ASSERT_EQ(p->inActiveShapes.size(), 1u);
  EXPECT_TRUE(body(*idle).isKinematic());
}

TEST_F(PlayerControllerTest, StartJoinsTheShapesMarkedForItAndKeepsTheRestIdle) {
  PlayerController* p = controller();
  eng::SceneObject* holder = world_->createObject("Holder");
  holder->setPosition(Vec3(5, 0, 0));
  holder->setRotation(eng::eulerDegrees(Vec3(0, 45, 0)));
  BlendShape* a = shape(
      "A", Vec3(5, 2, 0), [](BlendShape& b) { b.playerAtStart = true; }, holder);
  BlendShape* idle = shape("Idle", Vec3(30, 0, 0));
  BlendShape* b = member(Vec3(-5, 0, 0));
  const Quat aRotation = a->object().rotation();
  frames(1);
  ASSERT_EQ(p->activeShapesCount(), 2);
  EXPECT_EQ(p->activeShapes()[0].get(), a);
  EXPECT_EQ(p->activeShapes()[1].get(), b);
  ASSERT_TRUE(p->shapesParent);
  EXPECT_EQ(p->shapesParent->name(), "shapes");
  EXPECT_EQ(a->object().parent(), p->shapesParent.get());
  // Re-parented where it stood.
  EXPECT_NEAR(glm::distance(a->object().position(), Vec3(5, 2, 0)), 0, 1e-5f);
  EXPECT_LT(angle(a->object().rotation(), aRotation), 0.5f);  // one frame of spin at most
  EXPECT_FALSE(body(*a).isKinematic());
  ASSERT_EQ(p->inActiveShapes.size(), 1u);
  EXPECT_EQ(p->inActiveShapes[0].get(), idle);
  EXPECT_TRUE(body(*idle).isKinematic());
}

TEST_F(PlayerControllerTest, TheGroupStaysInTheLevelSceneWhenAnotherSceneIsActive) {
  // A level's first frame can come before its scene is made the active one; the group must still
  // belong to the level and go when the level is unloaded.
  eng::Scene* other = world_->activeScene();
  eng::Scene* level = world_->createScene("Level");
  world_->setActiveScene(level);
  PlayerController* p = controller();
  BlendShape* s = member(Vec3(0));
  world_->setActiveScene(other);
  frames(1);
  ASSERT_TRUE(p->shapesParent);
  EXPECT_EQ(p->shapesParent->scene(), level);
  EXPECT_EQ(p->shapesParent->parent(), nullptr);
  EXPECT_EQ(s->object().scene(), level);
  eng::Ref<BlendShape> member(s);
  world_->unloadSceneAsync(level);
  frames(1);
  EXPECT_TRUE(member.isDestroyed());
}

TEST_F(PlayerControllerTest, MembersSpinFifteenDegreesPerSecondAboutTheirOwnUp) {
  controller();
  BlendShape* s = shape("Tilted", Vec3(0), [](BlendShape& b) { b.playerAtStart = true; });
  const Quat tilt = eng::eulerDegrees(Vec3(30, 0, 0));
  s->object().setRotation(tilt);
  frames(60);
  const Quat expected = tilt * glm::angleAxis(glm::radians(15.0f * 60 * FrameTime), Vec3(0, 1, 0));
  EXPECT_LT(angle(s->object().rotation(), expected), 0.05f);
}

TEST_F(PlayerControllerTest, IdleShapesJoinStrictlyInsideTheRootTwoReach) {
  // Reach 1: squared distance 1 + 1 is exactly 2 × 1², which is not less; 1 + 0.998 is.
  PlayerController* p = controller(0.01f, 1);
  p->blending = 0.3f;
  member(Vec3(0));
  BlendShape* atReach = shape("AtReach", Vec3(1, 0, 1));
  BlendShape* inside = shape("Inside", Vec3(-1, 0, std::sqrt(0.998f)));
  frames(1);
  EXPECT_EQ(p->activeShapesCount(), 2);
  ASSERT_EQ(p->inActiveShapes.size(), 1u);
  EXPECT_EQ(p->inActiveShapes[0].get(), atReach);
  EXPECT_TRUE(body(*atReach).isKinematic());
  // Collected before the hand-out: it got the blend value and its spin in the same frame.
  EXPECT_FALSE(body(*inside).isKinematic());
  EXPECT_FLOAT_EQ(inside->blending, 0.3f);
  EXPECT_GT(angle(inside->object().rotation(), Quat(1, 0, 0, 0)), 0.1f);
  EXPECT_EQ(inside->object().parent(), p->shapesParent.get());
}

TEST_F(PlayerControllerTest, IdleShapeNearSeveralMembersJoinsOnce) {
  PlayerController* p = controller(0.01f, 2);
  member(Vec3(-1, 0, 0));
  member(Vec3(1, 0, 0));
  member(Vec3(0, 1, 0));
  BlendShape* idle = shape("Idle", Vec3(0));
  frames(1);
  ASSERT_EQ(p->activeShapesCount(), 4);
  EXPECT_TRUE(p->inActiveShapes.empty());
  EXPECT_EQ(idle->onFinishEvent.listenerCount(), 1u);
  EXPECT_EQ(idle->onDestroyedEvent.listenerCount(), 1u);
  // A gate handing over a member again changes nothing either.
  p->AddShape(idle);
  EXPECT_EQ(p->activeShapesCount(), 4);
  idle->OnFinish();
  frames(1);
  EXPECT_EQ(p->finishedNum(), 1);
  EXPECT_EQ(p->activeShapesCount(), 3);
}

TEST_F(PlayerControllerTest, FinishCountsAndTheShapeLeavesTheGroupWhenDestroyed) {
  PlayerController* p = controller();
  BlendShape* a = member(Vec3(0));
  BlendShape* b = member(Vec3(3, 0, 0));
  frames(1);
  a->OnFinish();
  EXPECT_EQ(p->finishedNum(), 1);
  EXPECT_EQ(p->activeShapesCount(), 2);  // it goes at the deferred destroy
  frames(1);
  EXPECT_EQ(p->activeShapesCount(), 1);
  EXPECT_EQ(p->activeShapes()[0].get(), b);
  // Destroyed any other way it leaves too, without counting as finished.
  world_->destroy(&b->object());
  frames(1);
  EXPECT_EQ(p->activeShapesCount(), 0);
  EXPECT_EQ(p->finishedNum(), 1);
}

TEST_F(PlayerControllerTest, ShapesOutlivingTheControllerNoLongerCallIt) {
  PlayerController* p = controller();
  BlendShape* s = member(Vec3(0));
  frames(1);
  ASSERT_EQ(s->onDestroyedEvent.listenerCount(), 1u);
  world_->destroyNow(&p->object());
  EXPECT_EQ(s->onDestroyedEvent.listenerCount(), 0u);
  EXPECT_EQ(s->onFinishEvent.listenerCount(), 0u);
  s->OnFinish();
  frames(1);
}

}  // namespace
}  // namespace gameplay_test
