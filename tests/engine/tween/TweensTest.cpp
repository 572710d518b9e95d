#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "support/EngineFixture.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::TweenHandle;

struct Box : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Box>("TweenTestBox").base<eng::Component>().done();
    return t;
  }
  float value = 0;
};

// Runs a function before its first frame, as the effect components start their tweens.
struct Starter : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Starter>("TweenTestStarter").base<eng::Component>().done();
    return t;
  }
  std::function<void(Starter&)> atStart;
  void onBeforeFirstFrame() override { atStart(*this); }
};

eng::Routine waitThenRecord(float seconds, int64_t* frame) {
  co_await eng::gameSeconds(seconds);
  *frame = eng::Time::frameCount();
}

// Frames of a quarter second: the clocks add up exactly, so ends fall on known frames.
class TweensTest : public test::EngineFixture {
 protected:
  void step(int n = 1, float game = 0.25f, float real = 0.25f) {
    for (int i = 0; i < n; ++i) world_->runFrame(game, real);
  }
  eng::Tweens& tweens() { return eng::Tweens::of(*world_); }
};

TEST_F(TweensTest, DelayThenDurationOnGameTime) {
  float v = 2;
  int updates = 0, completions = 0;
  TweenHandle h =
      tweens().floatTo(&v, 10, 1.0f).delay(0.5f).ease(Ease::Linear).onUpdate([&] { ++updates; }).onComplete([&] { ++completions; });
  step();  // 0.25: still waiting
  EXPECT_EQ(v, 2);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(tweens().isActive(h));
  step();  // 0.5: begins at its start value
  EXPECT_FLOAT_EQ(v, 2);
  step();  // 0.75
  EXPECT_FLOAT_EQ(v, 4);
  step(2);  // 1.25
  EXPECT_FLOAT_EQ(v, 8);
  EXPECT_EQ(completions, 0);
  step();  // 1.5: the end
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tweens().isActive(h));
  step(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweensTest, TweenMadeInAFrameHookKeepsTimeWithARoutineWait) {
  int64_t startFrame = 0, tweenEnd = 0, routineEnd = 0;
  float v = 0;
  std::vector<float> seen;
  auto* starter = world_->createObject("Popup")->add<Starter>();
  starter->atStart = [&](Starter& self) {
    startFrame = eng::Time::frameCount();
    tweens().floatTo(&v, 1, 0.5f).ease(Ease::Linear).onUpdate([&] { seen.push_back(v); }).onComplete([&] {
      tweenEnd = eng::Time::frameCount();
    });
    self.startRoutine(waitThenRecord(0.5f, &routineEnd));
  };
  step(4);
  EXPECT_EQ(tweenEnd, startFrame + 2);
  EXPECT_EQ(routineEnd, tweenEnd);
  EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
  float v = 0;
  tweens().floatTo(&v, 1, 1.0f);
  step(2);
  EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweensTest, TimeScaleStopsGameTweensButNotRealTimeOnes) {
  eng::Time::setTimeScale(0);
  float game = 0, real = 0;
  bool gameCall = false, realCall = false;
  tweens().floatTo(&game, 1, 0.5f).ease(Ease::Linear);
  tweens().floatTo(&real, 1, 0.5f).ease(Ease::Linear).realTime();
  tweens().delayedCall(0.5f, [&] { gameCall = true; });
  tweens().delayedCall(
      0.5f, [&] { realCall = true; }, true);
  step();
  EXPECT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 0.5f);
  step();
  EXPECT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FALSE(gameCall);
  EXPECT_TRUE(realCall);
  EXPECT_EQ(tweens().activeCount(), 2u);

  // Real time that runs apart from game time is what real-time tweens follow.
  eng::Time::setTimeScale(2);
  step(1, 0.125f, 0.0f);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FALSE(gameCall);
  step(1, 0.125f, 0.0f);
  EXPECT_TRUE(gameCall);
}

TEST_F(TweensTest, LoopsRestartOrGoThereAndBack) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> frames;  // value after each quarter second of a 0.5 s tween from 0 to 1
  };
  const Case cases[] = {
      {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
      {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
      {LoopType::Restart, 2, {0.5f, 0, 0.5f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops);
    float v = 0;
    int completions = 0;
    tweens().floatTo(&v, 1, 0.5f).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] { ++completions; });
    for (size_t i = 0; i < c.frames.size(); ++i) {
      step();
      EXPECT_FLOAT_EQ(v, c.frames[i]) << "after frame " << i + 1;
    }
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweensTest, EndlessLoopsRunUntilKilled) {
  float v = 0;
  TweenHandle h = tweens().floatTo(&v, 1, 0.5f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
  step(41);  // 10.25 s: twenty legs and a half
  EXPECT_TRUE(tweens().isActive(h));
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_TRUE(tweens().kill(h, true));
  EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(TweensTest, KillStopsWhereItStandsOrCompletes) {
  struct Case {
    bool complete;
    int framesBefore;  // 1 s linear tween from 2 to 10 after a delay of 0.5 s
    float expected;
    int completions;
  };
  const Case cases[] = {
      {false, 3, 4, 0},  // running: stays where it stands
      {true, 3, 10, 1},  // running: jumps to the end
      {false, 1, 2, 0},  // still waiting: untouched
      {true, 1, 10, 1},  // still waiting: reads its start and lands on the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "complete " << c.complete << " after " << c.framesBefore);
    float v = 2;
    int completions = 0;
    TweenHandle h = tweens().floatTo(&v, 10, 1.0f).delay(0.5f).ease(Ease::Linear).onComplete([&] { ++completions; });
    step(c.framesBefore);
    EXPECT_TRUE(tweens().kill(h, c.complete));
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(tweens().isActive(h));
    EXPECT_FALSE(tweens().kill(h, true));
    step(8);
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweensTest, CompletingAYoyoOfTwoLoopsLandsBackAtTheStart) {
  float v = 0;
  TweenHandle h = tweens().floatTo(&v, 1, 0.5f).loops(2, LoopType::Yoyo);
  step();
  EXPECT_GT(v, 0);
  tweens().kill(h, true);
  EXPECT_EQ(v, 0);
}

TEST_F(TweensTest, KillByTargetReachesOnlyThatTarget) {
  auto* a = world_->createObject("A");
  auto* b = world_->createObject("B");
  auto* box = b->add<Box>();
  int material = 0;  // stands for an asset known only by its address
  eng::Color color{0, 0, 0, 1};
  int colorDone = 0, aDone = 0;
  tweens().scaleTo(*a, 2.0f, 1.0f).onComplete([&] { ++aDone; });
  tweens().moveTo(*a, eng::Vec3(1, 0, 0), 1.0f);
  TweenHandle bScale = tweens().scaleTo(*b, 2.0f, 1.0f);
  TweenHandle boxValue = tweens().floatTo(&box->value, 1, 1.0f).target(box);
  tweens()
      .colorTo([&] { return color; }, [&](eng::Color c) { color = c; }, eng::Color(1, 1, 1, 1), 1.0f)
      .target(&material)
      .onComplete([&] { ++colorDone; });
  step();

  EXPECT_EQ(tweens().killByTarget(a), 2);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(tweens().killByTarget(box), 1);
  EXPECT_FALSE(tweens().isActive(boxValue));
  EXPECT_TRUE(tweens().isActive(bScale));

  EXPECT_EQ(tweens().killByTarget(&material, true), 1);
  EXPECT_EQ(color, eng::Color(1, 1, 1, 1));
  EXPECT_EQ(colorDone, 1);
  EXPECT_EQ(tweens().killByTarget(&material, true), 0);

  eng::Vec3 aScale = a->localScale();
  step(2);
  EXPECT_EQ(a->localScale(), aScale);
  EXPECT_EQ(tweens().activeCount(), 1u);
}

// Kills by target read a filing of the tweens by target and key: a tween given another target
// leaves the old one's list, a finished tween's slot serves a new tween under another key, and
// the kills run oldest first, whatever their lists went through.
TEST_F(TweensTest, KillByTargetFollowsRetargetedAndReusedTweens) {
  auto* a = world_->createObject("A");
  auto* b = world_->createObject("B");
  int first = 0, second = 0;
  float x = 0;
  TweenHandle moved = tweens().floatTo(&x, 1, 1.0f).target(a).target(b);
  EXPECT_EQ(tweens().killByTarget(a), 0);
  EXPECT_TRUE(tweens().isActive(moved));
  TweenHandle keyed = tweens().floatTo(&x, 1, 1.0f).target(&first).target(&second);
  EXPECT_EQ(tweens().killByTarget(&first), 0);
  EXPECT_EQ(tweens().killByTarget(b), 1);
  EXPECT_EQ(tweens().killByTarget(&second), 1);
  EXPECT_FALSE(tweens().isActive(keyed));
  step();  // the killed tweens' slots are freed for the next ones

  std::vector<int> completed;
  std::vector<TweenHandle> made;
  for (int i = 0; i < 3; ++i)
    made.push_back(tweens().floatTo(&x, 1, 1.0f).target(&first).onComplete([&, i] { completed.push_back(i); }));
  tweens().floatTo(&x, 1, 1.0f).target(a).onComplete([&] { completed.push_back(9); });
  eng::TweenBuilder(tweens(), made[0]).target(&second);
  step();
  EXPECT_EQ(tweens().killByTarget(&first, true), 2);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(tweens().killByTarget(&second, true), 1);
  EXPECT_EQ(tweens().activeCount(), 1u);
  EXPECT_EQ(tweens().killByTarget(a, true), 1);
  EXPECT_EQ(completed, (std::vector<int>{1, 2, 0, 9}));
}

TEST_F(TweensTest, DestroyedTargetEndsTheTweenSilently) {
  auto* o = world_->createObject("Shape");
  auto* box = o->add<Box>();
  int writesAfterDestroy = 0, completions = 0;
  bool destroyed = false;
  tweens().scaleTo(*o, 3.0f, 1.0f).onComplete([&] { ++completions; });
  tweens().jumpTo(*o, eng::Vec3(0, 0, 5), 2, 1, 1.0f).onComplete([&] { ++completions; });
  tweens().floatTo([] { return 0.0f; }, [&](float) { writesAfterDestroy += destroyed ? 1 : 0; }, 1, 1.0f).target(box).onComplete([&] {
    ++completions;
  });
  tweens().delayedCall(1.0f, [&] { ++completions; }).target(o);
  step();
  world_->destroy(o);
  step();  // the deferred destroy happens at the end of this frame
  destroyed = true;
  step(8);
  EXPECT_EQ(writesAfterDestroy, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweensTest, ACallbackDestroyingAnotherTargetNowStopsItsTweenInTheSameTick) {
  auto* first = world_->createObject("First");
  auto* second = world_->createObject("Second");
  tweens().scaleTo(*first, 2.0f, 1.0f).onUpdate([&] { world_->destroyNow(second); });
  TweenHandle h = tweens().scaleTo(*second, 2.0f, 1.0f);
  step();
  EXPECT_FALSE(tweens().isActive(h));
}

TEST_F(TweensTest, CallbacksMayAddAndKillTweens) {
  float a = 0, b = 0, c = 0;
  TweenHandle hb{}, hc{};
  int selfKills = 0;
  // A ends on the first frame; its completion kills B (later in the list) and starts C.
  tweens().floatTo(&a, 1, 0.25f).onComplete([&] {
    tweens().kill(hb);
    hc = tweens().floatTo(&c, 1, 0.5f).ease(Ease::Linear);
  });
  hb = tweens().floatTo(&b, 1, 1.0f);
  // D kills itself from its update: it must not complete.
  float d = 0;
  TweenHandle hd{};
  hd = tweens().floatTo(&d, 1, 0.25f).onUpdate([&] { selfKills += tweens().kill(hd) ? 1 : 0; }).onComplete([&] {
    ADD_FAILURE() << "a tween killed in its update completed";
  });
  // E completes itself from its update: once, jumping to its end.
  float e = 0;
  int eDone = 0;
  TweenHandle he{};
  he = tweens().floatTo(&e, 1, 1.0f).onUpdate([&] { tweens().kill(he, true); }).onComplete([&] { ++eDone; });
  step();
  EXPECT_EQ(e, 1);
  EXPECT_EQ(eDone, 1);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // killed before its turn in the same tick
  EXPECT_FALSE(tweens().isActive(hb));
  ASSERT_TRUE(tweens().isActive(hc));
  EXPECT_EQ(c, 0);  // joins after the tick it was made in
  EXPECT_EQ(selfKills, 1);
  step();
  EXPECT_FLOAT_EQ(c, 0.5f);
  step();
  EXPECT_FLOAT_EQ(c, 1);
}

TEST_F(TweensTest, KillingWithCompletionFromACompletionCallback) {
  auto* o = world_->createObject("O");
  std::vector<int> order;
  tweens().scaleTo(*o, 2.0f, 1.0f).onComplete([&] {
    order.push_back(1);
    // Raised from inside another kill: the chain runs once each, the new tween survives.
    tweens().killByTarget(o, true);
    tweens().scaleTo(*o, 5.0f, 1.0f);
  });
  tweens().moveTo(*o, eng::Vec3(1, 2, 3), 1.0f).onComplete([&] { order.push_back(2); });
  tweens().killByTarget(o, true);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(o->localScale(), eng::Vec3(2));
  EXPECT_EQ(o->position(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(tweens().activeCount(), 1u);
}

TEST_F(TweensTest, DelayedCalls) {
  std::vector<std::string> calls;
  tweens().delayedCall(1.0f, [&] { calls.push_back("game"); });
  TweenHandle killed = tweens().delayedCall(0.5f, [&] { calls.push_back("killed"); });
  TweenHandle forced = tweens().delayedCall(9.0f, [&] { calls.push_back("forced"); });
  // One made from another's call with no wait runs on the next tick, not in a loop inside this one.
  tweens().delayedCall(0.25f, [&] {
    calls.push_back("outer");
    tweens().delayedCall(0, [&] { calls.push_back("inner"); });
  });
  EXPECT_TRUE(tweens().kill(killed));
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
  step();
  EXPECT_EQ(calls.size(), 2u);
  step();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "game"}));
  EXPECT_TRUE(tweens().kill(forced, true));
  EXPECT_EQ(calls.back(), "forced");
  step(8);
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TweensTest, FinishedTweensLeaveExactlyTheirTargetValues) {
  // Pairs where from + (to - from) * 1 misses the target by a bit in single precision.
  float v = 2.7f;
  eng::Color c{0.85f, 2.7f, 0, 1};
  auto* o = world_->createObject("O");
  o->setLocalScale(eng::Vec3(2.7f, 0.85f, 1));
  tweens().floatTo(&v, -1.9f, 0.5f);
  tweens().colorTo([&] { return c; }, [&](eng::Color x) { c = x; }, eng::Color(0.2f, -1.9f, 0, 1), 0.5f);
  tweens().scaleTo(*o, eng::Vec3(-1.9f, 0.2f, 1), 0.5f);
  step(2);
  EXPECT_EQ(v, -1.9f);
  EXPECT_EQ(c, eng::Color(0.2f, -1.9f, 0, 1));
  EXPECT_EQ(o->localScale(), eng::Vec3(-1.9f, 0.2f, 1));
}

TEST_F(TweensTest, ZeroDurationEndsOnItsFirstTick) {
  float v = 0;
  int completions = 0;
  tweens().floatTo(&v, 3, 0).onComplete([&] { ++completions; });
  EXPECT_EQ(v, 0);
  step();
  EXPECT_EQ(v, 3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ValueAndAlphaTweens) {
  std::vector<float> seen;
  tweens().value(0.2f, 0.4f, 0.5f, [&](float x) { seen.push_back(x); }).ease(Ease::Linear);
  // The alpha tween leaves the other channels to whoever else sets them.
  eng::Color c{1, 0, 0, 0};
  tweens().alphaTo([&] { return c; }, [&](eng::Color x) { c = x; }, 1, 0.5f).ease(Ease::Linear);
  step();
  c.g = 1;
  step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 0.3f);
  EXPECT_FLOAT_EQ(seen[1], 0.4f);
  EXPECT_EQ(c, eng::Color(1, 1, 0, 1));
}

// As when a contact callback of the physics step makes the first tween of the world.
struct FirstUseInStep : eng::WorldSystem {
  bool made = false, called = false;
  void physicsStep(float) override {
    if (made) return;
    made = true;
    eng::tweens().delayedCall(0, [this] { called = true; });
  }
};

TEST_F(TweensTest, FirstUseFromInsideAnotherSystemsStep) {
  FirstUseInStep other;
  world_->addSystem(&other);
  step();
  EXPECT_TRUE(other.called);
  EXPECT_EQ(world_->system<eng::Tweens>(), &tweens());
  world_->removeSystem(&other);
}

TEST_F(TweensTest, EachWorldHasItsOwnManager) {
  eng::Tweens* first = &tweens();
  EXPECT_EQ(&eng::tweens(), first);
  float v = 0;
  TweenHandle old = tweens().floatTo(&v, 1, 10.0f);
  EXPECT_FALSE(tweens().isActive(TweenHandle{}));

  world_.reset();
  world_ = std::make_unique<eng::World>();
  float w = 0;
  TweenHandle fresh = eng::tweens().floatTo(&w, 1, 1.0f);
  EXPECT_EQ(eng::tweens().activeCount(), 1u);
  // Same slot, yet the old handle names nothing in the new world.
  EXPECT_EQ(fresh.slot, old.slot);
  EXPECT_FALSE(eng::tweens().isActive(old));
  EXPECT_FALSE(eng::tweens().kill(old));
  EXPECT_TRUE(eng::tweens().isActive(fresh));
}

}  // namespace
