/*
 * Checks coroutines that a component starts and the world resumes frame by frame. Small routines
 * write lines with the frame number into HookSpy's journal, next to the lines of the host's own
 * hooks. A test starts them, steps the world and compares the journal, so the order within a frame
 * counts as well as the frame itself. HookSpy::take hands over the lines gathered since the
 * previous take.
 */
#include "engine/core/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/HookSpy.h"
#include "support/TempContent.h"

namespace {

using test::HookSpy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float Step = 0.02f;

std::string frameText() { return std::to_string(eng::Time::frameCount()); }
void note(const std::string& what) { HookSpy::note(what + " @" + frameText()); }

template <class W>
eng::Routine noteAfter(std::string name, W wait) {
  // name and wait are taken by value and so live in the coroutine's frame; a reference could
  // dangle once the routine is suspended.
  co_await wait;
  note(name);
}

eng::Routine endOfFrameTwice() {
  co_await eng::endOfFrame();
  note("first end");
  co_await eng::endOfFrame();
  note("second end");
}

// The failure comes after the first wait, so it is thrown when the routine is resumed in a later
// frame, not inside startRoutine.
eng::Routine child(std::string name, bool fail = false) {
  note(name + " start");
  co_await eng::nextFrame();
  if (fail) throw std::runtime_error(name + " broke");
  note(name + " end");
}

// An exception from the awaited child surfaces at the co_await. With catchIt the routine goes on
// to its last line; without it the exception leaves this routine too and that line is not written.
eng::Routine parentOf(bool childFails, bool catchIt) {
  note("parent start");
  if (catchIt) {
    try {
      co_await child("child", childFails);
    } catch (const std::exception& e) {
      note(std::string("caught ") + e.what());
    }
  } else {
    co_await child("child", childFails);
  }
  note("parent end");
}

// It has no wait, so a routine that awaits it goes on within the same call.
eng::Routine immediateChild() {
  note("immediate");
  co_return;
}

eng::Routine parentOfImmediate() {
  co_await immediateChild();
  note("after immediate");
}

eng::Routine ticker(std::string name) {
  for (;;) {
    co_await eng::nextFrame();
    note(name);
  }
}

eng::Routine grandparent() {
  co_await parentOf(false, false);
  note("grandparent end");
}

class RoutineTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    host_ = world_->createObject("Host")->add<HookSpy>("host");
    // Drops the lines written while the host was created, so each test starts with an empty
    // journal.
    HookSpy::take();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world_->runFrame(Step);
  }
  /// The journal without the host's own hook lines.
  static std::vector<std::string> routineLines() {
    std::vector<std::string> out;
    for (auto& l : HookSpy::take())
      if (!l.starts_with("host ")) out.push_back(l);
    return out;
  }
  HookSpy* host_ = nullptr;
};

TEST_F(RoutineTest, EachWaitResumesInItsPhaseOfTheRightFrame) {
  bool flag = false;
  host_->action = [&](const std::string& hook) {
    // Set after the waits of frame 2 were checked, so the until routine sees it in frame 3.
    if (hook == "after-frame" && eng::Time::frameCount() == 2) flag = true;
  };
  eng::Time::setTimeScale(0.5f);  // game seconds pass at half the real rate: 0.01 per frame
  host_->startRoutine(noteAfter("next frame", eng::nextFrame()));
  host_->startRoutine(noteAfter("end of frame", eng::endOfFrame()));
  // At 0.01 a frame, 0.02 after two frames is short of 0.025 and 0.03 after three is enough. The
  // real wait below counts unscaled time, 0.04 after two frames, and ends earlier.
  host_->startRoutine(noteAfter("game 0.025", eng::gameSeconds(0.025)));
  host_->startRoutine(noteAfter("real 0.03", eng::realSeconds(0.03)));
  host_->startRoutine(noteAfter("until flag", eng::until([&] { return flag; })));
  step(4);
  // At half speed the physics hook comes every second frame, when game time reaches 0.02 and 0.04.
  EXPECT_THAT(HookSpy::take(), ElementsAre("host before-first-frame", "host frame", "next frame @1", "host after-frame",
                                           "end of frame @1",                                                   // 1
                                           "host physics", "host frame", "real 0.03 @2", "host after-frame",    // 2
                                           "host frame", "game 0.025 @3", "until flag @3", "host after-frame",  // 3
                                           "host physics", "host frame", "host after-frame"));                  // 4
}

TEST_F(RoutineTest, AnEndOfFrameWaitStartedAtTheEndOfAFrameEndsAtTheEndOfTheNext) {
  host_->startRoutine(endOfFrameTwice());
  step(2);
  EXPECT_THAT(routineLines(), ElementsAre("first end @1", "second end @2"));
}

// The level loader's sequence: its callback runs at the end of the third frame after the frame in
// which the new scene became active, and the load is over at the end of the frame before.
eng::Routine loadLevel(eng::World& world, int buildIndex) {
  co_await eng::endOfFrame();
  auto op = world.loadSceneAsync(buildIndex);
  co_await eng::until(op);
  world.setActiveScene(op->scene());
  HookSpy::note("activated");
  // Activation happens inside frame F, before its end. The first wait therefore ends with F
  // itself, the second with F + 1, the third with F + 2, and the one after the note with F + 3.
  co_await eng::endOfFrame();
  co_await eng::endOfFrame();
  co_await eng::endOfFrame();
  HookSpy::note("in process false");
  co_await eng::endOfFrame();
  HookSpy::note("callback");
}

TEST_F(RoutineTest, TheLevelLoadSequenceCallsBackAtTheEndOfTheThirdFrameAfterActivation) {
  test::TempContent content;
  content.write("scenes/Level.json", R"({"objects": [{"name": "LevelObject"}]})");
  world_->setBuildList({"scenes/Boot.json", "scenes/Level.json"});
  step();
  host_->startRoutine(loadLevel(*world_, 1));
  step(6);
  auto j = HookSpy::take();
  // The journal is compared from the activation on, so the frames the load itself takes do not
  // matter.
  auto activated = std::find(j.begin(), j.end(), "activated");
  ASSERT_NE(activated, j.end());
  EXPECT_THAT(std::vector<std::string>(activated, j.end()),
              ElementsAre("activated", "host after-frame",                                       // frame F
                          "host physics", "host frame", "host after-frame",                      // F + 1
                          "host physics", "host frame", "host after-frame", "in process false",  // F + 2
                          "host physics", "host frame", "host after-frame", "callback",          // F + 3
                          "host physics", "host frame", "host after-frame"));
  EXPECT_EQ(world_->activeScene()->name(), "Level");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAndResumesWhenItEnds) {
  host_->startRoutine(parentOf(false, false));
  EXPECT_THAT(routineLines(), ElementsAre("parent start @0", "child start @0")) << "runs at once, up to its first wait";
  step();
  EXPECT_THAT(routineLines(), ElementsAre("child end @1", "parent end @1"));

  host_->startRoutine(parentOfImmediate());
  // No step was made in between: the child finishes without waiting, and the frame number stays 1.
  EXPECT_THAT(routineLines(), ElementsAre("immediate @1", "after immediate @1"));

  host_->startRoutine(grandparent());
  step();
  EXPECT_THAT(routineLines(), ElementsAre("parent start @1", "child start @1", "child end @2", "parent end @2", "grandparent end @2"));
}

eng::Routine selfStopper(eng::Component* self) {
  note("before stop");
  // The running routine is among those stopped. It keeps going to its next co_await and is not
  // resumed after that.
  self->stopAllRoutines();
  note("after stop");
  co_await eng::nextFrame();
  note("never");
}

eng::Routine selfDestroyer(eng::World& world, eng::SceneObject* own) {
  co_await eng::nextFrame();
  // own and the component running this routine are gone after this line, so the code below must
  // not touch them.
  world.destroyNow(own);
  note("after destroying its own object");
  co_await eng::nextFrame();
  note("never");
}

eng::Routine throwingWait() {
  try {
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception reaches the routine at its co_await.
    co_await eng::until([]() -> bool { throw std::runtime_error("no condition"); });
  } catch (const std::exception& e) {
    note(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineTest, ARoutineStopsWhenItsComponentIsDestroyed) {
  auto* now = world_->createObject("Now")->add<eng::Component>();
  now->startRoutine(ticker("ticker"));
  now->startRoutine(grandparent());
  EXPECT_THAT(routineLines(), ElementsAre("parent start @0", "child start @0"));
  world_->destroyNow(&now->object());
  step(2);
  EXPECT_THAT(routineLines(), IsEmpty()) << "the awaited routine inside stops too";

  auto* later = world_->createObject("Later")->add<eng::Component>();
  later->startRoutine(ticker("later"));
  step();
  world_->destroy(&later->object());
  step(3);
  // The deferred destroy takes effect in frame 4 after the routine was resumed, hence one more
  // line after the call.
  EXPECT_THAT(routineLines(), ElementsAre("later @3", "later @4")) << "alive until the deferred destroy";
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwnObject) {
  auto* a = world_->createObject("A")->add<eng::Component>();
  a->startRoutine(ticker("a ticker"));
  a->startRoutine(selfStopper(a));
  auto* b = world_->createObject("B")->add<eng::Component>();
  b->startRoutine(selfDestroyer(*world_, &b->object()));
  step(3);
  // The ticker of A has no line: stopAllRoutines in the second routine ended it before frame 1.
  EXPECT_THAT(routineLines(), ElementsAre("before stop @0", "after stop @0", "after destroying its own object @1"))
      << "it runs on to its next wait, then ends";
}

TEST_F(RoutineTest, AnExceptionEndsOnlyTheRoutineItLeaves) {
  eng::LogCapture log;
  host_->startRoutine(ticker("tick"));
  host_->startRoutine(child("lone", true));
  host_->startRoutine(parentOf(true, true));
  host_->startRoutine(parentOf(true, false));
  host_->startRoutine(throwingWait());
  step(2);
  // The line tick @2 shows that the failed routines left their neighbour running.
  EXPECT_THAT(routineLines(), ElementsAre("lone start @0", "parent start @0", "child start @0", "parent start @0", "child start @0",
                                          "tick @1", "caught child broke @1", "parent end @1", "caught no condition @1", "tick @2"));
  // Two entries for four exceptions: those caught inside a routine are not logged, and the child's
  // uncaught one is logged once although it passes through two routines.
  EXPECT_THAT(log.texts(eng::LogLevel::Error),
              ElementsAre("a routine of Host (HookSpy) failed: lone broke", "a routine of Host (HookSpy) failed: child broke"));
}

}  // namespace
