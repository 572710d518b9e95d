/*
 * Drives a real world frame by frame and compares the journal that spy components write with the
 * exact order of hooks expected. The tests build objects in the fixture's world, call step() or
 * runFrame(), and read the journal with HookSpy::take(), which also empties it, so a test that
 * forgets to take leaves old entries in its next comparison. The small components at the top each
 * isolate one trait of a type, such as its execution order, its reflected fields or the hooks it
 * overrides. The WorldScenes fixture adds a temporary content folder and a build list, for
 * loading, unloading and refusing scenes.
 */
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/HookSpy.h"
#include "support/TempContent.h"

namespace {

using test::EarlySpy;
using test::HookSpy;
using test::LateSpy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One physics step per frame keeps the expected journals short.
constexpr float WorldFrameStep = 0.02f;

/// References in and out of a cloned tree, plus plain values.
struct Linker : eng::Component {
  // Cloning goes by this list: a member has to be named here to reach the copy, which is why
  // unreflected is left out.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Linker>("WorldTestLinker")
                                        .base<eng::Component>()
                                        .field<&Linker::number>()
                                        .field<&Linker::target>()
                                        .field<&Linker::spy>()
                                        .field<&Linker::list>()
                                        .done();
    return t;
  }
  int32_t number = 0;
  eng::Ref<eng::SceneObject> target;
  eng::Ref<HookSpy> spy;
  std::vector<eng::Ref<eng::SceneObject>> list;
  // The clone test sets this to 9 on the source and expects the default 0 on the copy.
  int unreflected = 0;
};

/// Remembers where its object stood when its created hook ran.
struct PositionProbe : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<PositionProbe>("WorldTestPositionProbe").base<eng::Component>().done();
    return t;
  }
  // A starting value that no test places an object at, so a hook that did not run cannot pass for
  // one that saw the right position.
  eng::Vec3 seen{-1, -1, -1};
  void onCreated() override { seen = object().position(); }
};

/// Hears only the frame hook, so the world lists it for that pass alone.
struct FrameNoter : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<FrameNoter>("WorldTestFrameNoter").base<eng::Component>().done();
    return t;
  }
  std::string label;
  void onFrame() override { HookSpy::note(label + " frame"); }
};

/// Inherits its frame hook; runs early.
struct EarlyFrameNoter : FrameNoter {
  // Needs its own description although it adds no code: the order belongs to the type, and -100
  // puts it ahead of components with the default order in a pass.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<EarlyFrameNoter>("WorldTestEarlyFrameNoter").base<FrameNoter>().order(-100).done();
    return t;
  }
};

/// Overrides no frame hook.
struct Quiet : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Quiet>("WorldTestQuiet").base<eng::Component>().done();
    return t;
  }
};

/// Keeps its after-frame hook out of reach of the type's table.
class HiddenAfterFrame : public eng::Component {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<HiddenAfterFrame>("WorldTestHiddenAfterFrame").base<eng::Component>().done();
    return t;
  }

 private:
  // Private, so the type's description cannot inspect the override from outside the class. The
  // world must still call it, so the type has to report the hook as overridden when it cannot
  // tell.
  void onAfterFrame() override { HookSpy::note("hidden after-frame"); }
};

/// Hears contacts that last, and triggers.
struct ContactNoter : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<ContactNoter>("WorldTestContactNoter").base<eng::Component>().done();
    return t;
  }
  // The bodies stay empty because only the fact that they override something is checked, through
  // the type's hook mask.
  void onContactStay(const eng::Contact&) override {}
  void onTriggerBegin(eng::Collider&) override {}
};

/// No table of its own: the world sees Quiet's, which overrides nothing.
struct UnreflectedFrame : Quiet {
  // Quiet's mask says that no frame hook exists, yet this override has to be called all the same.
  // A world that trusted the mask of the inherited description alone would drop it without a word.
  void onFrame() override { HookSpy::note("unreflected frame"); }
};

// Shared base of the tests here. Each one works on the fixture's world_, whose active scene at the
// start is scene().
class WorldTest : public test::EngineFixture {
 protected:
  // The frame length equals the default physics step of 0.02 s, so each frame holds one physics
  // pass and a journal reads physics, frame, after-frame. Tests that need another ratio call
  // runFrame themselves.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world_->runFrame(WorldFrameStep);
  }
  // Outside a batch the created and enabled hooks run inside add(), before this returns, provided
  // the object is active. Tests that don't care about them empty the journal once after the
  // set-up. Without a parent the object becomes a root of the active scene.
  HookSpy* spyOn(const std::string& objectName, const std::string& label, eng::SceneObject* parent = nullptr) {
    return world_->createObject(objectName, parent)->add<HookSpy>(label);
  }
};

// ---------------------------------------------------------------------------------------------
// Lifecycle

TEST_F(WorldTest, OneComponentHearsItsWholeLifeInOrder) {
  auto* s = spyOn("O", "A");
  EXPECT_THAT(HookSpy::take(), ElementsAre("A created", "A enabled"));
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A before-first-frame", "A physics", "A frame", "A after-frame"));
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A physics", "A frame", "A after-frame"));

  s->setEnabled(false);
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A disabled"));
  s->setEnabled(true);
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A enabled", "A physics", "A frame", "A after-frame")) << "no second start";

  world_->notifyFocus(false);
  world_->notifyFocus(true);
  world_->notifyQuit();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A focus-lost", "A focus-gained", "A quit"));

  // Only marks the object. The step that follows runs no pass for it and ends with the disabled
  // and destroyed hooks.
  world_->destroy(&s->object());
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A disabled", "A destroyed")) << "a marked object gets no more frame hooks";
}

TEST_F(WorldTest, HooksRunByExecutionOrderThenCreationOrder) {
  // Scene loads and clones create their components together, in execution order.
  eng::WorldAccess::beginBatch(*world_);
  // While the batch is open, add() only queues the created hooks, so the journal stays empty.
  // endBatch then sorts the queue: early, the two with the default order as they were added, late.
  // Each component gets created and enabled together before the next one's turn.
  auto* o = world_->createObject("O");
  o->add<LateSpy>("L");
  o->add<HookSpy>("A");
  o->add<EarlySpy>("E");
  o->add<HookSpy>("B");
  EXPECT_THAT(HookSpy::journal(), IsEmpty());
  eng::WorldAccess::endBatch(*world_);
  EXPECT_THAT(HookSpy::take(),
              ElementsAre("E created", "E enabled", "A created", "A enabled", "B created", "B enabled", "L created", "L enabled"));
  step();
  // A pass finishes for every component before the next pass begins, so all four
  // before-first-frame hooks come ahead of the first physics hook.
  EXPECT_THAT(HookSpy::take(),
              ElementsAre("E before-first-frame", "A before-first-frame", "B before-first-frame", "L before-first-frame", "E physics",
                          "A physics", "B physics", "L physics", "E frame", "A frame", "B frame", "L frame", "E after-frame",
                          "A after-frame", "B after-frame", "L after-frame"));

  // Added one by one, each is created at once; the frame passes still sort them.
  auto* p = world_->createObject("P");
  p->add<LateSpy>("L2");
  p->add<EarlySpy>("E2");
  EXPECT_THAT(HookSpy::take(), ElementsAre("L2 created", "L2 enabled", "E2 created", "E2 enabled"));
  step();
  // Only the newcomers get before-first-frame. In the other passes a tie in execution order is
  // settled by creation: E2 follows E but precedes A, and L2 follows L although it was created
  // before E2.
  EXPECT_THAT(HookSpy::take(),
              ElementsAre("E2 before-first-frame", "L2 before-first-frame", "E physics", "E2 physics", "A physics", "B physics",
                          "L physics", "L2 physics", "E frame", "E2 frame", "A frame", "B frame", "L frame", "L2 frame",
                          "E after-frame", "E2 after-frame", "A after-frame", "B after-frame", "L after-frame", "L2 after-frame"));
}

TEST_F(WorldTest, ACreatedHookThatClonesLeavesTheRestOfItsBatchToComeAfter) {
  auto* inner = world_->createObject("Inner");
  inner->add<HookSpy>("x");
  inner->add<HookSpy>("y");
  HookSpy::take();
  eng::WorldAccess::beginBatch(*world_);
  auto* o = world_->createObject("O");
  // The spy writes its journal entry first and then calls action with the hook's name, so whatever
  // the action causes shows up after "A created".
  o->add<HookSpy>("A")->action = [&](const std::string& hook) {
    if (hook == "created") world_->clone(*inner);
  };
  o->add<HookSpy>("B");
  o->add<HookSpy>("C");
  eng::WorldAccess::endBatch(*world_);
  // The clone is a batch of its own, nested in A's created hook. It has to run x and y to the end
  // and leave the outer queue alone: A still gets its enabled hook afterwards, and B and C get
  // theirs once and in order.
  EXPECT_THAT(HookSpy::take(), ElementsAre("A created", "x created", "x enabled", "y created", "y enabled", "A enabled", "B created",
                                           "B enabled", "C created", "C enabled"));
}

TEST_F(WorldTest, InactiveObjectsGetNoHooksUntilTheyBecomeActive) {
  auto* parent = world_->createObject("Parent");
  parent->setActive(false);
  // The child's own switch is on. It is the inactive parent that holds its hooks back.
  auto* s = spyOn("Child", "C", parent);
  auto* lonely = world_->createObject("Lonely");
  lonely->setActive(false);
  lonely->add<HookSpy>("never");
  step(2);
  EXPECT_THAT(HookSpy::take(), IsEmpty());
  EXPECT_FALSE(s->isActiveAndEnabled());

  parent->setActive(true);
  // Read before any step: the hooks run inside setActive.
  EXPECT_THAT(HookSpy::take(), ElementsAre("C created", "C enabled"));
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("C before-first-frame", "C physics", "C frame", "C after-frame"));

  // Going inactive and active again brings only disabled and enabled. Created and
  // before-first-frame belong to the first time and are not repeated.
  parent->setActive(false);
  step();
  parent->setActive(true);
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("C disabled", "C enabled", "C physics", "C frame", "C after-frame"));

  // Never active, never created: no destroy hook either.
  world_->destroyNow(lonely);
  EXPECT_THAT(HookSpy::take(), IsEmpty());
}

TEST_F(WorldTest, ADisabledComponentStartsWhenItIsFirstEnabled) {
  auto* s = spyOn("O", "A");
  // The component was created and enabled by add(), but its start is still due. Switched off
  // before the first frame, it must keep that start pending through two frames instead of losing
  // it or running it while disabled.
  s->setEnabled(false);
  step(2);
  EXPECT_THAT(HookSpy::take(), ElementsAre("A created", "A enabled", "A disabled"));
  s->setEnabled(true);
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A enabled", "A before-first-frame", "A physics", "A frame", "A after-frame"));
}

TEST_F(WorldTest, ComponentsAddedDuringAPassRunFromTheNextPass) {
  auto* a = spyOn("A", "A");
  // The first frame has the count 1 while its hooks run, so the two objects are added once and not
  // again in the second frame.
  a->action = [this](const std::string& hook) {
    if (eng::Time::frameCount() != 1) return;
    if (hook == "physics") spyOn("C", "C");
    if (hook == "frame") spyOn("B", "B");
  };
  HookSpy::take();
  step();
  // Pending starts are worked off ahead of each pass, not just once a frame. C, added during
  // physics, starts before the frame pass and takes part in it. B, added during the frame pass,
  // misses that pass, starts before the after-frame pass and runs there.
  EXPECT_THAT(HookSpy::take(), ElementsAre("A before-first-frame", "A physics", "C created", "C enabled", "C before-first-frame",
                                           "A frame", "B created", "B enabled", "C frame", "B before-first-frame", "A after-frame",
                                           "C after-frame", "B after-frame"));
  step();
  // C stands before B since it was created first, in the physics pass of the frame before.
  EXPECT_THAT(HookSpy::take(), ElementsAre("A physics", "C physics", "B physics", "A frame", "C frame", "B frame", "A after-frame",
                                           "C after-frame", "B after-frame"));
}

TEST_F(WorldTest, AHookThatThrowsEndsOnlyThatHook) {
  auto* t = spyOn("Thrower", "T");
  spyOn("Next", "N");
  // The entry "T frame" is written before the throw, so the journal shows that the hook was
  // entered.
  t->action = [](const std::string& hook) {
    if (hook == "frame") throw std::runtime_error("boom");
  };
  HookSpy::take();
  eng::LogCapture log;
  step(2);
  // The error must stop neither N's frame hook nor T's later ones, and it must not switch T off: T
  // is called again in the second frame and fails again, which makes two log lines.
  EXPECT_THAT(HookSpy::take(), ElementsAre("T before-first-frame", "N before-first-frame", "T physics", "N physics", "T frame",
                                           "N frame", "T after-frame", "N after-frame", "T physics", "N physics", "T frame", "N frame",
                                           "T after-frame", "N after-frame"));
  EXPECT_THAT(log.texts(eng::LogLevel::Error),
              ElementsAre("Thrower (HookSpy): the frame hook failed: boom", "Thrower (HookSpy): the frame hook failed: boom"));
}

TEST_F(WorldTest, ATypeRecordsTheHooksItOverrides) {
  constexpr uint8_t Physics = eng::hookBit(eng::Hook::PhysicsStep);
  constexpr uint8_t Frame = eng::hookBit(eng::Hook::Frame);
  constexpr uint8_t After = eng::hookBit(eng::Hook::AfterFrame);
  struct Case {
    const eng::TypeInfo& type;
    uint8_t hooks;
  };
  // The masks have to match exactly. HookSpy also journals created, enabled, destroyed and more,
  // but those have no bit in the mask, which covers just the hooks the world calls from lists.
  const Case cases[] = {
      {HookSpy::staticType(), Physics | Frame | After},
      {EarlySpy::staticType(), Physics | Frame | After},  // inherited overrides count
      {FrameNoter::staticType(), Frame},
      {EarlyFrameNoter::staticType(), Frame},
      {Quiet::staticType(), 0},
      {ContactNoter::staticType(), eng::hookBit(eng::Hook::ContactStay) | eng::hookBit(eng::Hook::TriggerBegin)},
      {HiddenAfterFrame::staticType(), After},  // out of sight, so assumed
      {eng::Component::staticType(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.type.overriddenHooks(), c.hooks) << c.type.name();
}

TEST_F(WorldTest, EachPassCallsTheComponentsThatOverrideItsHookInOrder) {
  auto* a = spyOn("A", "A");
  // Sets the label after add(), which is early enough because the label is first read in the frame
  // hook.
  auto noter = [this](const char* label) {
    auto* n = world_->createObject(label)->add<FrameNoter>();
    n->label = label;
    return n;
  };
  auto* f1 = noter("F1");
  world_->createObject("Q")->add<Quiet>();
  world_->createObject("H")->add<HiddenAfterFrame>();
  auto* b = spyOn("B", "B");
  auto* f2 = noter("F2");
  auto* early = world_->createObject("E")->add<EarlyFrameNoter>();
  early->label = "E";
  world_->createObject("U")->add<UnreflectedFrame>();
  HookSpy::take();
  step();
  // The physics pass reaches only A and B. The frame pass starts with E, whose order is -100, and
  // goes on by creation: A, F1, B, F2, U. The hidden after-frame hook sits between A and B because
  // H was created between them.
  EXPECT_THAT(HookSpy::take(),
              ElementsAre("A before-first-frame", "B before-first-frame", "A physics", "B physics", "E frame", "A frame", "F1 frame",
                          "B frame", "F2 frame", "unreflected frame", "A after-frame", "hidden after-frame", "B after-frame"));

  // Switched off, destroyed or switched on by an earlier component of the same pass, as in a
  // list of every component; one added during a pass joins its hook's list from the next pass.
  a->action = [&](const std::string& hook) {
    if (hook == "physics" && eng::Time::frameCount() == 2) noter("N");
    if (hook != "frame") return;
    if (eng::Time::frameCount() == 2) {
      f1->setEnabled(false);
      world_->destroy(f2);
    }
    if (eng::Time::frameCount() == 3) f1->setEnabled(true);
  };
  // E has already had its turn when B runs, so "E frame" still appears in frame 2 and is gone from
  // frame 3 on.
  b->action = [&](const std::string& hook) {
    if (hook == "frame" && eng::Time::frameCount() == 2) early->object().setActive(false);
  };
  step();
  // N was created in the physics pass, so the frame pass of the same frame already includes it, at
  // the end of the list.
  EXPECT_THAT(HookSpy::take(), ElementsAre("A physics", "B physics", "E frame", "A frame", "B frame", "unreflected frame", "N frame",
                                           "A after-frame", "hidden after-frame", "B after-frame"));
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A physics", "B physics", "A frame", "F1 frame", "B frame", "unreflected frame", "N frame",
                                           "A after-frame", "hidden after-frame", "B after-frame"));
  early->object().setActive(true);
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("A physics", "B physics", "E frame", "A frame", "F1 frame", "B frame", "unreflected frame",
                                           "N frame", "A after-frame", "hidden after-frame", "B after-frame"));
}

// Several systems may share a type; the lookup gives the one added first. Each change to the list
// is followed by a lookup, so an answer remembered from before the change would be caught.
TEST_F(WorldTest, TheSystemOfATypeFollowsTheListOfSystems) {
  test::SystemSpy first, second;
  EXPECT_EQ(world_->system<test::SystemSpy>(), nullptr);
  world_->addSystem(&first);
  world_->addSystem(&second);
  EXPECT_EQ(world_->system<test::SystemSpy>(), &first);
  world_->removeSystem(&first);
  EXPECT_EQ(world_->system<test::SystemSpy>(), &second);
  world_->removeSystem(&second);
  EXPECT_EQ(world_->system<test::SystemSpy>(), nullptr);
  // The lookup has just answered null. That answer must not stick once a system of the type is
  // added again.
  world_->addSystem(&second);
  EXPECT_EQ(world_->system<test::SystemSpy>(), &second);
  // The spies live on this function's stack while the world belongs to the fixture and outlives
  // them, so they have to leave the list before the test returns.
  world_->removeSystem(&second);
}

// ---------------------------------------------------------------------------------------------
// The frame

eng::Routine noteAfterNextFrame() {
  // A routine started before the frame resumes between the frame pass and the after-frame pass.
  // The second wait resumes after rendering but before marked objects are destroyed, within the
  // same frame.
  co_await eng::nextFrame();
  HookSpy::note("routine next-frame");
  co_await eng::endOfFrame();
  HookSpy::note("routine end-of-frame");
}

eng::Routine noteAfterGameSeconds(double s) {
  co_await eng::gameSeconds(s);
  HookSpy::note("routine game-seconds");
}

TEST_F(WorldTest, AFrameRunsItsPhasesInOrder) {
  test::SystemSpy system;
  world_->addSystem(&system);
  auto* a = spyOn("A", "A");
  auto* b = spyOn("B", "B");
  a->startRoutine(noteAfterNextFrame());
  // Game time moves by 0.045 s in the frame below, past the 0.03 s asked for, so the wait is over
  // in the same frame and this routine resumes right after the one waiting for the next frame.
  a->startRoutine(noteAfterGameSeconds(0.03));
  eng::SceneObject* bObject = &b->object();
  a->action = [&](const std::string& hook) {
    if (hook == "frame") world_->destroy(bObject);
  };
  HookSpy::take();
  world_->runFrame(0.045f);  // two physics steps, 0.005 s left over
  // Each physics step runs the components and then the system before the next step begins. A marks
  // B's object in the frame pass ahead of B's turn, so B gets no frame or after-frame hook, and
  // its disabled and destroyed hooks come last of all.
  EXPECT_THAT(HookSpy::take(), ElementsAre("A before-first-frame", "B before-first-frame", "A physics", "B physics", "system physics",
                                           "A physics", "B physics", "system physics", "A frame", "system frame", "routine next-frame",
                                           "routine game-seconds", "A after-frame", "system after-frame", "system render",
                                           "routine end-of-frame", "B disabled", "B destroyed"));
  world_->removeSystem(&system);
}

TEST_F(WorldTest, PhysicsStepsFollowTheAccumulatorAndTheTimeScale) {
  spyOn("A", "A");
  // Empties the journal, runs the frames and counts the entries of the single spy, which writes
  // one per physics step.
  auto stepsDuring = [&](int frames, float frameSeconds, float realSeconds) {
    HookSpy::take();
    for (int i = 0; i < frames; ++i) world_->runFrame(frameSeconds, realSeconds);
    auto j = HookSpy::take();
    return std::count(j.begin(), j.end(), "A physics");
  };
  EXPECT_EQ(stepsDuring(60, 1.0f / 60, 1.0f / 60), 50) << "one second at 60 frames a second";
  EXPECT_EQ(stepsDuring(1, 0.005f, 0.005f), 0);
  EXPECT_EQ(stepsDuring(1, 0.015f, 0.015f), 1) << "the left-over time carries into the next frame";
  // 1 s + 0.005 s + 0.015 s. The tolerance is there because 1/60 is not exact in floating point.
  EXPECT_NEAR(eng::Time::gameTime(), 1.02, 1e-5);

  // A frame of 1 s would need 50 steps. Eight run, and of the time left over only one step's 0.02
  // s is kept. The empty frame after it therefore does one step and the next one none, so a long
  // stall is not caught up over many frames.
  world_->setMaxStepsPerFrame(8);
  EXPECT_EQ(stepsDuring(1, 1.0f, 1.0f), 8) << "a long frame is capped";
  EXPECT_EQ(stepsDuring(1, 0.0f, 0.0f), 1) << "one step's worth is kept, the rest dropped";
  EXPECT_EQ(stepsDuring(1, 0.0f, 0.0f), 0);

  eng::Time::setTimeScale(0.5f);
  double game = eng::Time::gameTime(), real = eng::Time::realTime();
  // Physics follows game time: 0.04 s at half speed is 0.02 s, exactly one step. Real time ignores
  // the scale and moves by the full 0.04 s.
  EXPECT_EQ(stepsDuring(1, 0.04f, 0.04f), 1);
  EXPECT_NEAR(eng::Time::gameTime() - game, 0.02, 1e-6);
  EXPECT_NEAR(eng::Time::realTime() - real, 0.04, 1e-6);
  EXPECT_FLOAT_EQ(eng::Time::frameTime(), 0.02f);
  EXPECT_FLOAT_EQ(eng::Time::realFrameTime(), 0.04f);

  eng::Time::setTimeScale(0);
  game = eng::Time::gameTime();
  EXPECT_EQ(stepsDuring(5, 0.04f, 0.04f), 0) << "paused game time moves no physics";
  // Compared exactly: a scale of 0 adds nothing at all, not even a rounding error.
  EXPECT_EQ(eng::Time::gameTime(), game);
}

TEST_F(WorldTest, ANewWorldStartsWithFreshTime) {
  world_->setPhysicsStep(0.05f);
  eng::Time::setTimeScale(3);
  step(3);
  // The old world has to be gone before the new one is made. Assigning alone would construct the
  // new world first and destroy the old one after it, and both deal with the one clock behind
  // eng::Time.
  world_.reset();
  world_ = std::make_unique<eng::World>();
  EXPECT_EQ(eng::Time::frameCount(), 0);
  EXPECT_EQ(eng::Time::gameTime(), 0);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(eng::Time::physicsStep(), 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Destroying

TEST_F(WorldTest, DestroyWaitsForTheEndOfTheFrame) {
  test::SystemSpy system;
  world_->addSystem(&system);
  auto* p = spyOn("P", "P");
  auto* c = spyOn("C", "C", &p->object());
  auto* killer = world_->createObject("K")->add<EarlySpy>("K");
  // References outlive what they point at and can tell that it was destroyed, which the raw
  // pointers p and c cannot do after the second step.
  eng::Ref<eng::SceneObject> parentRef(&p->object()), childRef(&c->object());
  eng::Ref<HookSpy> childSpy(c);
  bool sawMarked = false;
  // The first frame gets the starts out of the way; everything of interest happens in the second.
  // K runs early, so it marks P before P and C have had their frame hooks.
  killer->action = [&](const std::string& hook) {
    if (hook == "frame" && eng::Time::frameCount() == 2) world_->destroy(&p->object());
    if (hook == "after-frame" && eng::Time::frameCount() == 2)
      sawMarked = parentRef && childRef && childRef->isBeingDestroyed() && childSpy->isBeingDestroyed();
  };
  step();
  HookSpy::take();
  step();
  EXPECT_TRUE(sawMarked) << "alive and marked until the end of the frame";
  // Physics came before the mark, so P and C still have it, but no pass after it. At the end of
  // the frame the whole tree is disabled first and only then destroyed, in both rounds parent
  // before child.
  EXPECT_THAT(HookSpy::take(),
              ElementsAre("K physics", "P physics", "C physics", "system physics", "K frame", "system frame", "K after-frame",
                          "system after-frame", "system render", "P disabled", "C disabled", "P destroyed", "C destroyed"));
  EXPECT_TRUE(parentRef.isDestroyed());
  EXPECT_TRUE(childSpy.isDestroyed());
  EXPECT_EQ(system.destroyed.size(), 4u) << "both components and both objects";
  world_->removeSystem(&system);
}

TEST_F(WorldTest, DestroyNowAndDestroyingOneComponent) {
  auto* o = world_->createObject("O");
  auto* a = o->add<HookSpy>("A");
  auto* b = o->add<HookSpy>("B");
  eng::Ref<HookSpy> refA(a);
  HookSpy::take();
  world_->destroy(a);
  // The second call on the same component must change nothing: the journal shows one disabled and
  // one destroyed.
  world_->destroy(a);
  step();
  // A was marked before the first frame and so never starts, while B on the same object goes on as
  // usual.
  EXPECT_THAT(HookSpy::take(),
              ElementsAre("B before-first-frame", "B physics", "B frame", "B after-frame", "A disabled", "A destroyed"));
  EXPECT_TRUE(refA.isDestroyed());
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_EQ(o->get<HookSpy>(), b);

  // No step is needed here: the hooks have run and the object has left its scene by the time the
  // call returns.
  world_->destroyNow(o);
  EXPECT_THAT(HookSpy::take(), ElementsAre("B disabled", "B destroyed"));
  EXPECT_EQ(scene()->rootCount(), 0u);
}

TEST_F(WorldTest, DestroyHooksMayDestroyOthersAndAddToTheDyingTree) {
  auto* d = spyOn("D", "D");
  auto* other = spyOn("Other", "X");
  eng::Ref<HookSpy> otherRef(other);
  // Runs while the world is in the middle of destroying D. One call marks something new, the other
  // hangs a new child on the object that is going away.
  d->action = [&](const std::string& hook) {
    if (hook != "destroyed") return;
    world_->destroy(otherRef.get());
    spyOn("Late", "L", &d->object());
  };
  step();
  HookSpy::take();
  world_->destroy(&d->object());
  step();
  // D was marked before the step, so only X has passes. Late is created and enabled at once, then
  // goes down with its parent, and X, marked from within the hook, is still destroyed at the end
  // of the same frame.
  EXPECT_THAT(HookSpy::take(), ElementsAre("X physics", "X frame", "X after-frame", "D disabled", "D destroyed", "L created",
                                           "L enabled", "L disabled", "L destroyed", "X disabled", "X destroyed"));
  // Only the component X was destroyed, so its object stays, now empty. The further step shows
  // that nothing was left queued for a later frame.
  ASSERT_EQ(scene()->rootCount(), 1u);
  EXPECT_EQ(scene()->root(0)->name(), "Other");
  EXPECT_TRUE(scene()->root(0)->components().empty());
  step();
  EXPECT_THAT(HookSpy::take(), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Lookups

TEST_F(WorldTest, FindGivesTheLiveComponentOnAnActiveObject) {
  EXPECT_EQ(world_->find<HookSpy>(), nullptr);
  auto* hidden = spyOn("Hidden", "H");
  hidden->object().setActive(false);
  EXPECT_EQ(world_->find<HookSpy>(), nullptr) << "inactive objects are not searched";

  auto* first = spyOn("First", "1");
  auto* second = spyOn("Second", "2");
  EXPECT_EQ(world_->find<HookSpy>(), first);
  world_->destroy(&first->object());
  EXPECT_EQ(world_->find<HookSpy>(), second) << "one marked for destruction is no longer live";

  // Found while the scene load is still running the created hooks of earlier components.
  LateSpy* seen = nullptr;
  eng::WorldAccess::beginBatch(*world_);
  auto* o = world_->createObject("Batch");
  auto* early = o->add<EarlySpy>("E");
  // E runs first in the batch, at a time when L has been added but its created hook is still
  // waiting. The lookup must find L all the same.
  early->action = [&](const std::string& hook) {
    if (hook == "created") seen = world_->find<LateSpy>();
  };
  auto* late = o->add<LateSpy>("L");
  eng::WorldAccess::endBatch(*world_);
  EXPECT_EQ(seen, late);
}

TEST_F(WorldTest, FindAllListsScenesInLoadOrderDepthFirst) {
  auto* a = spyOn("A", "a");
  auto* a1 = spyOn("A1", "a1", &a->object());
  auto* off = spyOn("Off", "off", &a->object());
  auto* a11 = spyOn("A11", "a11", &a1->object());
  off->object().setActive(false);
  eng::Scene* second = world_->createScene("Second");
  auto* kept = spyOn("Kept", "k");
  world_->keepAcrossLoads(&kept->object());
  // Clones an empty object only as a way to place one in the second scene without making that
  // scene active.
  auto* b = world_->cloneIntoScene(*world_->createObject("Empty"), *second)->add<HookSpy>("b");
  // Added last, but on A itself. It is listed right after a and before the children, which shows
  // that the order follows the tree and not the time of creation.
  auto* a2 = a->object().add<HookSpy>("a2");

  // The first scene comes depth first, with a11 ahead of A's second child. Then comes the second
  // scene, and the kept scene last, although k was created before b.
  EXPECT_THAT(world_->findAll<HookSpy>(), ElementsAre(a, a2, a1, a11, b, kept));
  EXPECT_THAT(world_->findAll<HookSpy>(true), ElementsAre(a, a2, a1, a11, off, b, kept));
  EXPECT_EQ(world_->find<HookSpy>(), a);
}

// ---------------------------------------------------------------------------------------------
// Cloning

TEST_F(WorldTest, CloneCopiesValuesAndRemapsReferencesIntoTheCopy) {
  auto* outside = world_->createObject("Outside");
  auto* root = world_->createObject("Root");
  auto* child = world_->createObject("Child", root);
  child->setLocalPosition({1, 2, 3});
  child->setLayer(5);
  // Early on the child against late on the root: the copy's created hooks must follow execution
  // order, not the way down the tree.
  auto* childSpy = child->add<EarlySpy>("copy-child");
  auto* link = root->add<Linker>();
  root->add<LateSpy>("copy-root");
  link->number = 7;
  link->unreflected = 9;
  link->target = child;
  link->spy = childSpy;
  // One entry of each kind: an object inside the tree, which becomes its copy; one outside, which
  // stays; and an empty one, which stays empty and keeps its place in the list.
  link->list = {root, outside, nullptr};
  childSpy->setEnabled(false);
  HookSpy::take();

  auto* copy = world_->clone(*root);
  ASSERT_NE(copy, root);
  // The copied child spy was disabled along with its source, so it is created but not enabled. The
  // root's spy gets both hooks.
  EXPECT_THAT(HookSpy::take(), ElementsAre("copy-child created", "copy-root created", "copy-root enabled"))
      << "execution order, and the disabled copy stays disabled";
  auto* cl = copy->get<Linker>();
  ASSERT_EQ(copy->childCount(), 1u);
  eng::SceneObject* copyChild = copy->child(0);
  EXPECT_EQ(cl->number, 7);
  EXPECT_EQ(cl->unreflected, 0) << "only reflected fields are copied";
  EXPECT_EQ(cl->target.get(), copyChild);
  EXPECT_EQ(cl->spy.get(), copyChild->get<EarlySpy>());
  EXPECT_THAT(cl->list,
              ElementsAre(eng::Ref<eng::SceneObject>(copy), eng::Ref<eng::SceneObject>(outside), eng::Ref<eng::SceneObject>()));
  EXPECT_EQ(copyChild->localPosition(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(copyChild->layer(), 5);
  EXPECT_FALSE(copyChild->get<EarlySpy>()->enabled());
  EXPECT_EQ(link->target.get(), child) << "the source is untouched";
  EXPECT_EQ(copy->scene(), scene());

  // Given a parent, the copy is attached there instead of becoming a root.
  auto* under = world_->clone(*root, outside);
  EXPECT_EQ(under->parent(), outside);
}

TEST_F(WorldTest, ACloneRemapsOnlyIntoItsOwnTreeNeverIntoAnEarlierClones) {
  auto* root = world_->createObject("Root");
  auto* child = world_->createObject("Child", root);
  root->add<Linker>()->target = child;
  auto* first = world_->clone(*root);
  ASSERT_EQ(first->get<Linker>()->target.get(), first->child(0));

  // Another tree pointing at the first tree's objects from outside: they were copied by the
  // earlier clone, not by this one, so they stay as they are.
  auto* other = world_->createObject("Other");
  auto* otherLink = other->add<Linker>();
  otherLink->target = child;
  // Of these three only other belongs to the tree being cloned, so only the middle entry changes.
  otherLink->list = {root, other, first};
  auto* otherCopy = world_->clone(*other);
  EXPECT_EQ(otherCopy->get<Linker>()->target.get(), child);
  EXPECT_THAT(otherCopy->get<Linker>()->list,
              ElementsAre(eng::Ref<eng::SceneObject>(root), eng::Ref<eng::SceneObject>(otherCopy), eng::Ref<eng::SceneObject>(first)));

  // A copy cloned in turn maps into its own copy; objects made where the first tree's went stand
  // where its handles were, and are still outside the next tree.
  auto* second = world_->clone(*first);
  EXPECT_EQ(second->get<Linker>()->target.get(), second->child(0));
  // Frees the first tree's places, so that the two objects created next can take them over. A
  // mapping left from the earlier clones would then mistake them for objects it had copied.
  world_->destroyNow(root);
  auto* newcomer = world_->createObject("Newcomer");
  auto* newChild = world_->createObject("NewChild", newcomer);
  otherLink->target = newChild;
  otherLink->list = {newcomer, first};
  auto* third = world_->clone(*other);
  EXPECT_EQ(third->get<Linker>()->target.get(), newChild);
  EXPECT_THAT(third->get<Linker>()->list, ElementsAre(eng::Ref<eng::SceneObject>(newcomer), eng::Ref<eng::SceneObject>(first)));
}

TEST_F(WorldTest, ClonesKeepTheirTypesHooksAndExecutionOrder) {
  // The copies never pass through the registration their sources did: what it records must come
  // with them, or a copy runs in the wrong place of a pass, or is called for hooks it never heard.
  auto* source = world_->createObject("Source");
  source->add<FrameNoter>();
  source->add<Quiet>();
  source->add<EarlyFrameNoter>();
  auto* other = world_->createObject("Other")->add<FrameNoter>();
  other->label = "other";
  auto* copy = world_->clone(*source);
  // Leaves only the copies and other to write to the journal.
  source->setActive(false);
  // The labels are no reflected fields: named on the copies themselves.
  static_cast<FrameNoter*>(copy->components()[0].get())->label = "late";
  // Index 2, because a copy keeps its components in the order of the source: FrameNoter, Quiet,
  // EarlyFrameNoter.
  static_cast<FrameNoter*>(copy->components()[2].get())->label = "early";
  step();
  // The early copy leads by its type's order. The plain copy comes after other because it was
  // created later. Quiet's copy writes nothing.
  EXPECT_THAT(HookSpy::take(), ElementsAre("early frame", "other frame", "late frame"));

  const eng::ComponentList& made = copy->components();
  ASSERT_EQ(made.size(), 3u);
  // Asks the copies directly as well, since a component called for a hook it doesn't override
  // would leave no trace in the journal.
  const eng::Hook hooks[] = {eng::Hook::PhysicsStep,  eng::Hook::Frame,       eng::Hook::AfterFrame,
                             eng::Hook::ContactBegin, eng::Hook::ContactStay, eng::Hook::TriggerBegin};
  for (size_t i = 0; i < made.size(); ++i)
    for (eng::Hook h : hooks)
      EXPECT_EQ(made[i]->overrides(h), source->components()[i]->overrides(h))
          << made[i]->type().name() << " hook " << static_cast<int>(h);
  EXPECT_FALSE(copy->get<Quiet>()->overrides(eng::Hook::Frame));
}

TEST_F(WorldTest, CloneAtAPlaceIsThereBeforeItsCreatedHooks) {
  auto* source = world_->createObject("Source");
  source->add<PositionProbe>();
  // The position must be set before the created hook runs; placed afterwards, the probe would have
  // recorded where the source stands.
  auto* copy = world_->clone(*source, eng::Vec3(4, 5, 6), eng::eulerDegrees({0, 90, 0}));
  EXPECT_EQ(copy->get<PositionProbe>()->seen, eng::Vec3(4, 5, 6));

  // A copy of an inactive object is inactive and waits for its hooks.
  auto* sleeper = world_->createObject("Sleeper");
  sleeper->add<HookSpy>("sleeper");
  sleeper->setActive(false);
  HookSpy::take();
  auto* sleeperCopy = world_->clone(*sleeper);
  EXPECT_FALSE(sleeperCopy->activeSelf());
  EXPECT_THAT(HookSpy::take(), IsEmpty());
  sleeperCopy->setActive(true);
  EXPECT_THAT(HookSpy::take(), ElementsAre("sleeper created", "sleeper enabled"));
}

TEST_F(WorldTest, TemplatesNeverRunHooksThemselves) {
  test::TempContent content;
  // The template names its components by type, so the types have to be registered before the file
  // is read.
  HookSpy::registerTypes();
  content.write("templates/Shape.json", R"({"name": "Shape", "components": [{"type": "HookSpy", "label": "tpl"}],
    "children": [{"name": "Part", "components": [{"type": "EarlySpy", "label": "part"}]}]})");
  // The file was written after the world was set up, so its assets have to look through the
  // content folder again.
  world_->assets().rescan();
  eng::SceneObject* tpl = world_->assets().templateRoot("Shape");
  ASSERT_NE(tpl, nullptr);
  step(2);
  EXPECT_THAT(HookSpy::take(), IsEmpty());
  EXPECT_EQ(world_->find<HookSpy>(), nullptr) << "templates are not in the loaded scenes";

  world_->clone(*tpl);
  step();
  // A clone of the template is an ordinary tree. Part is the child but runs first, because
  // EarlySpy comes before HookSpy in execution order.
  EXPECT_THAT(HookSpy::take(), ElementsAre("part created", "part enabled", "tpl created", "tpl enabled", "part before-first-frame",
                                           "tpl before-first-frame", "part physics", "tpl physics", "part frame", "tpl frame",
                                           "part after-frame", "tpl after-frame"));
  eng::LogCapture log;
  // A template is shared by all its later clones, so both ways of destroying it are refused with
  // one error each, and it is still there with its child after the step.
  world_->destroy(tpl);
  world_->destroyNow(tpl);
  step();
  EXPECT_EQ(world_->assets().templateRoot("Shape"), tpl);
  EXPECT_EQ(tpl->childCount(), 1u);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
}

// ---------------------------------------------------------------------------------------------
// Scenes

class WorldScenes : public WorldTest {
 protected:
  // Writes two scene files and a build list of three entries. The third names a file that is not
  // written, which gives the tests a valid index whose load fails.
  void SetUp() override {
    WorldTest::SetUp();
    HookSpy::registerTypes();
    content_.write("scenes/Boot.json",
                   R"({"objects": [{"name": "BootObject", "components": [{"type": "HookSpy", "label": "boot"}]}]})");
    content_.write("scenes/Level1.json",
                   R"({"render": {"ambient": "#336699"},
                       "objects": [{"name": "LevelObject", "components": [{"type": "HookSpy", "label": "level"}]}]})");
    world_->setBuildList({"scenes/Boot.json", "scenes/Level1.json", "scenes/Missing.json"});
    // Turns each change of the active scene into a line such as "Test -> Level1". The null checks
    // allow for a change from or to no scene.
    world_->activeSceneChanged.subscribe(eng::ListenerKey::token(this), [this](eng::Scene* from, eng::Scene* to) {
      changes_.push_back((from ? from->name() : "none") + " -> " + (to ? to->name() : "none"));
    });
  }
  test::TempContent content_;
  std::vector<std::string> changes_;
};

TEST_F(WorldScenes, TheBuildListNamesScenesByIndex) {
  eng::Scene* boot = world_->loadScene(0);
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(boot->name(), "Boot");
  EXPECT_EQ(boot->path(), "scenes/Boot.json");
  EXPECT_EQ(boot->buildIndex(), 0);
  EXPECT_THAT(HookSpy::take(), ElementsAre("boot created", "boot enabled")) << "created as the load completes";
  EXPECT_EQ(world_->activeScene(), scene()) << "loading does not change the active scene";

  content_.write("levels.json", R"({"scenes": ["scenes/Boot.json", "scenes/Level1.json"]})");
  EXPECT_TRUE(world_->loadBuildList((content_.root() / "levels.json").string()));
  // The new list replaces the one from SetUp instead of extending it.
  EXPECT_THAT(world_->buildList(), ElementsAre("scenes/Boot.json", "scenes/Level1.json"));

  eng::LogCapture log;
  content_.write("bad.json", R"({"scenes": ["scenes/Boot.json", 3]})");
  EXPECT_FALSE(world_->loadBuildList((content_.root() / "bad.json").string()));
  EXPECT_EQ(world_->buildList().size(), 2u) << "a bad list changes nothing";
  EXPECT_EQ(world_->loadScene(7), nullptr);
  // One error for the list with a number among its paths and one for index 7, which lies past the
  // two entries.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
}

TEST_F(WorldScenes, AnAsyncLoadCompletesOnTheNextFrame) {
  step();
  auto op = world_->loadSceneAsync(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world_->sceneCount(), 1u);
  // The load is finished at the start of this frame: the new objects are created, started and run
  // through all of the frame's passes.
  step();
  ASSERT_TRUE(op->isDone());
  ASSERT_NE(op->scene(), nullptr);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->scene()->name(), "Level1");
  EXPECT_EQ(op->scene()->buildIndex(), 1);
  EXPECT_EQ(op->scene()->renderSettings().ambient, eng::Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f));
  EXPECT_THAT(HookSpy::take(), ElementsAre("level created", "level enabled", "level before-first-frame", "level physics",
                                           "level frame", "level after-frame"));
  // The kept scene appears in this list, last, but sceneCount() does not count it.
  EXPECT_THAT(world_->sceneList(), ElementsAre(scene(), op->scene(), &world_->keptScene()));

  eng::LogCapture log;
  auto missing = world_->loadSceneAsync(2);
  // An index outside the list fails within the call, while a missing file shows only when the load
  // is carried out in the next frame. That is why index 9 is logged first although it was asked
  // for second.
  auto outOfRange = world_->loadSceneAsync(9);
  EXPECT_TRUE(outOfRange->isDone() && outOfRange->failed());
  step();
  EXPECT_TRUE(missing->isDone() && missing->failed());
  EXPECT_THAT(log.texts(eng::LogLevel::Error),
              ElementsAre("no scene has the build index 9", "scenes/Missing.json: cannot load the scene: the file is missing"));
}

TEST_F(WorldScenes, BuildListEntriesThatLeaveTheContentFolderOrAreNoSceneFileAreRefused) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time from using the same file. It lies
  // outside the content folder but holds a loadable scene, so a refusal can only come from where
  // it is.
  fs::path outside = fs::temp_directory_path() / ("morphfall-outside-" + std::to_string(::getpid()) + ".json");
  ASSERT_TRUE(eng::Files::writeTextAtomic(outside, R"({"objects": [{"name": "Outsider"}]})"));
  // The link's own path lies inside the content folder. Only following it shows that it leads out,
  // so a check of the path's text would not be enough.
  fs::create_symlink(outside, content_.root() / "scenes/Linked.json");
  fs::create_directories(content_.root() / "scenes/Folder.json");
  content_.write("scenes/Text.txt", "not a scene");
  // The log names the path with links resolved, and the temporary folder may itself be reached
  // through a link, so the expected text is resolved too.
  const std::string resolved = fs::weakly_canonical(outside).string();
  struct Case {
    std::string entry;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"../" + outside.filename().string(),
       "cannot load the scene: the path climbs out with \"..\"; it must stay inside the content folder"},
      {outside.string(), "cannot load the scene: the path is an absolute path; it must stay inside the content folder"},
      {"scenes/Linked.json", "cannot load the scene: the path leads outside the content folder (to " + resolved + ")"},
      {"scenes/Folder.json", "cannot load the scene: it is a folder, not a regular file"},
      {"scenes/Text.txt", "cannot load the scene: not JSON: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The entry under test has index 1, behind one that can be loaded.
    world_->setBuildList({"scenes/Boot.json", c.entry});
    eng::LogCapture log;
    EXPECT_EQ(world_->loadScene(1), nullptr);
    auto op = world_->loadSceneAsync(1);
    step();
    EXPECT_TRUE(op->isDone() && op->failed());
    auto lines = log.texts(eng::LogLevel::Error);
    ASSERT_EQ(lines.size(), 2u) << "the direct and the background load each say why";
    // Compared by its beginning, since the text after "not JSON:" comes from the parser and is not
    // fixed here.
    for (const auto& line : lines) EXPECT_THAT(line, ::testing::StartsWith(c.entry + ": " + c.message));
  }
  // Lies outside the temporary content folder, so it has to be removed by hand.
  fs::remove(outside);
}

TEST_F(WorldScenes, ABuildListThatIsNoFileOrTooLargeIsRefusedAtOnce) {
  namespace fs = std::filesystem;
  const fs::path list = content_.root() / "build.json";
  // Opening a FIFO for reading blocks until somebody opens it for writing, so the kind of file
  // must be checked before it is opened, or this test would hang.
  ASSERT_EQ(::mkfifo((content_.root() / "pipe.json").c_str(), 0600), 0);
  fs::create_directory(content_.root() / "folder.json");
  content_.write("big.json", "{}");
  // 16 MB is 16 << 20 = 16777216 bytes, so this is one byte over the limit. Resizing reaches that
  // size without writing the data.
  fs::resize_file(content_.root() / "big.json", (16u << 20) + 1);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pipe.json", "it is a FIFO, not a regular file"},
      {"folder.json", "it is a folder, not a regular file"},
      {"big.json", "the file holds 16777217 bytes, more than the 16 MB it may have"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    const std::string path = (content_.root() / name).string();
    EXPECT_FALSE(world_->loadBuildList(path));
    EXPECT_THAT(log.texts(eng::LogLevel::Error), ElementsAre(path + ": cannot read the scene list: " + reason));
    // The three entries come from SetUp.
    EXPECT_EQ(world_->buildList().size(), 3u) << "the list stays as it was";
  }
}

TEST_F(WorldScenes, TheActiveSceneTakesNewObjectsAndTellsWhenItChanges) {
  eng::Scene* level = world_->loadScene(1);
  EXPECT_TRUE(world_->setActiveScene(level));
  // Choosing the scene that is already active succeeds but is no change, so the listener hears of
  // just one.
  EXPECT_TRUE(world_->setActiveScene(level));
  EXPECT_EQ(world_->createObject("New")->scene(), level);
  EXPECT_THAT(changes_, ElementsAre("Test -> Level1"));
  EXPECT_FALSE(world_->setActiveScene(nullptr));
}

TEST_F(WorldScenes, UnloadingDestroysTheScenesObjectsButNotTheKeptOnes) {
  eng::Scene* level = world_->loadScene(1);
  world_->setActiveScene(level);
  auto* kept = spyOn("Kept", "kept");
  // Created in the level, then moved to the kept scene, so unloading the level must pass it by.
  world_->keepAcrossLoads(&kept->object());
  eng::Ref<HookSpy> levelSpy(level->root(0)->get<HookSpy>());
  step();
  HookSpy::take();

  // A second listener under a key of its own next to the one from SetUp. It writes into the spies'
  // journal, so the change can be placed among the hooks.
  world_->activeSceneChanged.subscribe(eng::ListenerKey::token(&content_),
                                       [](eng::Scene* from, eng::Scene* to) { HookSpy::note(from->name() + " -> " + to->name()); });
  auto op = world_->unloadSceneAsync(level);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(world_->setActiveScene(level)) << "an unloading scene cannot become active";
  step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(levelSpy.isDestroyed());
  // Unloading waits for the end of the frame: the level's objects still get all their passes, and
  // are then disabled and destroyed.
  EXPECT_THAT(HookSpy::take(), ElementsAre("level physics", "kept physics", "level frame", "kept frame", "level after-frame",
                                           "kept after-frame", "level disabled", "level destroyed", "Level1 -> Test"))
      << "the scene's objects are gone before the active scene moves on";
  EXPECT_THAT(changes_, ElementsAre("Test -> Level1", "Level1 -> Test"));
  EXPECT_EQ(world_->activeScene(), scene());
  EXPECT_EQ(world_->sceneCount(), 1u);
  step();
  EXPECT_THAT(HookSpy::take(), ElementsAre("kept physics", "kept frame", "kept after-frame"));

  EXPECT_TRUE(world_->unloadSceneAsync(&world_->keptScene())->isDone()) << "the kept scene never unloads";
}

TEST_F(WorldScenes, RefusedCallsSayWhyAndChangeNothing) {
  eng::Scene* level = world_->loadScene(1);
  // Leaves the world with its first scene alone, so the count of 1 below shows that no refused
  // call added or removed one.
  auto op = world_->unloadSceneAsync(level);
  step();
  ASSERT_TRUE(op->isDone());
  eng::SceneObject* root = world_->createObject("Root");
  eng::SceneObject* child = world_->createObject("Child", root);
  HookSpy::take();

  struct Case {
    const char* what;
    std::function<void()> call;
    const char* logged;
  };
  // Built directly and not by the world, so it is a real scene that the world doesn't know.
  eng::Scene stray("Stray", "", -1);
  const Case cases[] = {
      {"keeping nothing", [&] { world_->keepAcrossLoads(nullptr); }, "keepAcrossLoads: no object given"},
      {"unloading nothing", [&] { world_->unloadSceneAsync(nullptr); }, "unloadSceneAsync: no scene given"},
      {"unloading a scene of no world", [&] { world_->unloadSceneAsync(&stray); }, "'Stray' is not loaded in this world"},
      {"activating nothing", [&] { EXPECT_FALSE(world_->setActiveScene(nullptr)); }, "setActiveScene: no scene given"},
      {"activating an unloaded scene", [&] { EXPECT_FALSE(world_->setActiveScene(&stray)); }, "'Stray' is not loaded"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so a message from an earlier call cannot satisfy a later one.
    eng::LogCapture log;
    c.call();
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
  }
  EXPECT_EQ(world_->activeScene(), scene());
  EXPECT_EQ(child->parent(), root);
  EXPECT_EQ(world_->sceneCount(), 1u);

  eng::LogCapture log;
  // Only whole trees can change scene, so asking for the child moves its root along with it. That
  // is no misuse, hence neither warning nor error.
  world_->keepAcrossLoads(child);
  EXPECT_EQ(root->scene(), &world_->keptScene()) << "a child keeps its whole tree";
  EXPECT_EQ(log.count(eng::LogLevel::Warning) + log.count(eng::LogLevel::Error), 0);
}

}  // namespace
