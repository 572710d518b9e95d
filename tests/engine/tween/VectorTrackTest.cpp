/*
 * Runs scale and position tweens through world frames and compares what the object reads back
 * halfway, at the end and after a delay. Each test creates its objects in the fixture's world,
 * starts a tween through eng::tweens() and advances time with step(). Every tween here lasts one
 * second, so four steps finish one that has no delay. Halfway values are compared within a
 * tolerance, final ones exactly.
 */
#include "engine/tween/VectorTrack.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vec3;

class VectorTrackTest : public test::EngineFixture {
 protected:
  // One step is a quarter of a second, so step(2) is the midpoint of a one-second tween.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world_->runFrame(0.25f);
  }
};

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Under a moved and scaled parent, world and local positions differ: each tween must move its own one.
TEST_F(VectorTrackTest, ScaleMoveAndLocalMoveReachTheirValues) {
  enum Kind { Scale, Move, MoveLocal };
  struct Case {
    Kind kind;
    Vec3 (*read)(const eng::SceneObject&);
  };
  const Case cases[] = {
      {Scale, [](const eng::SceneObject& o) { return o.localScale(); }},
      {Move, [](const eng::SceneObject& o) { return o.position(); }},
      {MoveLocal, [](const eng::SceneObject& o) { return o.localPosition(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto* parent = world_->createObject("Parent");
    parent->setLocalPosition(Vec3(10, 0, 0));
    parent->setLocalScale(Vec3(2));
    auto* o = world_->createObject("Child", parent);
    o->setLocalPosition(Vec3(1, 1, 1));
    // Read after the parent is placed. The child's world position starts at 10 + 2 * 1 = 12 in x,
    // so the world move is at 8 halfway, while the local move goes from 1 and is at 2.5.
    Vec3 start = c.read(*o);
    Vec3 to(4, 5, 6);
    auto& tw = eng::tweens();
    switch (c.kind) {
      case Scale: tw.scaleTo(*o, to, 1.0f).ease(eng::Ease::Linear); break;
      case Move: tw.moveTo(*o, to, 1.0f).ease(eng::Ease::Linear); break;
      case MoveLocal: tw.moveLocalTo(*o, to, 1.0f).ease(eng::Ease::Linear); break;
    }
    step(2);
    expectNear(c.read(*o), (start + to) * 0.5f);
    step(2);
    EXPECT_EQ(c.read(*o), to);
    world_->destroyNow(parent);
  }
}

TEST_F(VectorTrackTest, StartValueIsReadWhenTheDelayEnds) {
  auto* o = world_->createObject("O");
  eng::tweens().scaleTo(*o, 3.0f, 1.0f).delay(0.5f).ease(eng::Ease::Linear);
  step();
  o->setLocalScale(Vec3(1, 2, 1));  // a change during the delay is where it starts from
  // The first of these steps uses up the delay and the other two run half of the tween: y goes
  // from 2 towards 3 and is at 2.5.
  step(3);
  expectNear(o->localScale(), Vec3(2, 2.5f, 2));
}

TEST_F(VectorTrackTest, BackOutOvershootsThenSettles) {
  auto* o = world_->createObject("Label");
  o->setLocalScale(Vec3(0.3f));
  eng::tweens().scaleTo(*o, 1.0f, 1.0f).ease(eng::Ease::OutBack);
  step(3);
  EXPECT_GT(o->localScale().x, 1.0f);
  step();
  EXPECT_EQ(o->localScale(), Vec3(1));
}

}  // namespace
