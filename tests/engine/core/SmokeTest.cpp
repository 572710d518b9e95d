/*
 * Runs a small component and a coroutine through a few frames, as a quick check that hooks,
 * cloning, destruction and waiting work together.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "support/EngineFixture.h"

namespace {

struct Counter : eng::Component {
  ENG_REFLECTED() {
    // Only frames is put in the table; created and started are not.
    static const eng::TypeInfo& t = eng::describe<Counter>("SmokeCounter").base<eng::Component>().field<&Counter::frames>().done();
    return t;
  }
  int frames = 0;
  int created = 0;
  int started = 0;
  void onCreated() override { ++created; }
  void onBeforeFirstFrame() override { ++started; }
  void onFrame() override { ++frames; }
};

// Counts once after each wait, so the total tells how far it got.
eng::Routine twoFrames(int* out) {
  co_await eng::nextFrame();
  ++*out;
  co_await eng::endOfFrame();
  ++*out;
}

class Smoke : public test::EngineFixture {};

TEST_F(Smoke, ComponentHooksAndClone) {
  auto* o = world_->createObject("A");
  auto* c = o->add<Counter>();
  EXPECT_EQ(c->created, 1);
  frames(3);
  EXPECT_EQ(c->started, 1);
  EXPECT_EQ(c->frames, 3);
  auto* copy = world_->clone(*o);
  auto* cc = copy->get<Counter>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->frames, 3);
  // The clone copied frames but not created, so this 1 comes from the clone's own created hook.
  EXPECT_EQ(cc->created, 1);
  eng::Ref<Counter> ref(cc);
  world_->destroy(copy);
  // Destruction waits for the frame, so the reference still holds here.
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.isDestroyed());
}

TEST_F(Smoke, RoutineWaits) {
  auto* o = world_->createObject("A");
  auto* c = o->add<Counter>();
  int n = 0;
  c->startRoutine(twoFrames(&n));
  EXPECT_EQ(n, 0);
  frames(1);
  // Both waits end within one frame: the second resumes at its end.
  EXPECT_EQ(n, 2);
}

}  // namespace
