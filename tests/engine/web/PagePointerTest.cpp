// Which touches and mouse presses reach the engine's one pointer.
#include "engine/platform/web/PagePointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::PagePointer;
using Action = PagePointer::Action;

struct Step {
  // "t+" touch start, "t~" touch move, "t-" touch end, "tx" touch cancel; "m+", "m~", "m-" the same
  // for the mouse.
  const char* event;
  // Passed to the call for the event, except with "m~", where mouseMove takes no argument and the
  // number only fills the slot.
  int id;  // the finger, or the mouse button
  Action expected;
};

// Runs the steps in order on one fresh PagePointer, so state carries from step to step but not
// from one play call to the next.
void play(const char* what, const std::vector<Step>& steps) {
  PagePointer p;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    std::string e = s.event;
    // The last branch takes whatever matched nothing above, so a mistyped event runs as a mouse
    // release; a new kind of event needs its own branch before it.
    Action a = e == "t+"   ? p.touchStart(s.id)
               : e == "t~" ? p.touchMove(s.id)
               : e == "t-" ? p.touchEnd(s.id)
               : e == "tx" ? p.touchCancel(s.id)
               : e == "m+" ? p.mouseDown(s.id)
               : e == "m~" ? p.mouseMove()
                           : p.mouseUp(s.id);
    // A mismatch does not stop the loop, so later steps may fail only because an earlier one left
    // the wrong state; read the first failure first.
    EXPECT_EQ(int(a), int(s.expected)) << what << ", step " << i << " (" << e << " " << s.id << ")";
  }
}

TEST(PagePointerTest, FirstFingerIsThePointerUntilItLifts) {
  play("one finger", {{"t+", 7, Action::Down}, {"t~", 7, Action::Move}, {"t-", 7, Action::Up}, {"t~", 7, Action::None}});
  // The closing move of finger 1 shows that finger 2 lifting did not release the pointer.
  play("a second finger is ignored",
       {{"t+", 1, Action::Down}, {"t+", 2, Action::None}, {"t~", 2, Action::None}, {"t-", 2, Action::None}, {"t~", 1, Action::Move}});
  play("a finger still down when the first lifts does not take over", {{"t+", 1, Action::Down},
                                                                       {"t+", 2, Action::None},
                                                                       {"t-", 1, Action::Up},
                                                                       {"t~", 2, Action::None},
                                                                       {"t-", 2, Action::None},
                                                                       {"t+", 2, Action::Down}});
  // Identifiers start at 0 in some browsers.
  play("finger 0", {{"t+", 0, Action::Down}, {"t-", 0, Action::Up}, {"t+", 3, Action::Down}});
  play("an end for no finger", {{"t-", 4, Action::None}, {"t+", 4, Action::Down}});
  play("a cancelled finger frees the pointer without a lift", {{"t+", 1, Action::Down},
                                                               {"t+", 2, Action::None},
                                                               {"tx", 2, Action::None},
                                                               {"tx", 1, Action::Cancel},
                                                               {"tx", 1, Action::None},
                                                               {"t+", 2, Action::Down}});
}

TEST(PagePointerTest, LeftMouseButtonStandsInForAFinger) {
  // The mouse moves the pointer with no button held, whereas a finger's moves count only between
  // its start and its end.
  play("a click", {{"m~", 0, Action::Move}, {"m+", 0, Action::Down}, {"m~", 0, Action::Move}, {"m-", 0, Action::Up}});
  // Button 0 is the left one. Button 1 goes up while 0 is held, and the press must last until 0
  // itself is released.
  play("other buttons", {{"m+", 2, Action::None},
                         {"m-", 2, Action::None},
                         {"m+", 1, Action::None},
                         {"m+", 0, Action::Down},
                         {"m-", 1, Action::None},
                         {"m-", 0, Action::Up}});
  play("a release without a press", {{"m-", 0, Action::None}});
  // Even plain moves return None while finger 1 holds the pointer, and the ignored press and
  // release must not cost the finger its own Up.
  play("the mouse waits while a finger is down", {{"t+", 1, Action::Down},
                                                  {"m~", 0, Action::None},
                                                  {"m+", 0, Action::None},
                                                  {"m-", 0, Action::None},
                                                  {"t-", 1, Action::Up},
                                                  {"m+", 0, Action::Down}});
  // The finger's end must not free the pointer, or the button's release would return None.
  play("a finger waits while the button is held",
       {{"m+", 0, Action::Down}, {"t+", 1, Action::None}, {"t-", 1, Action::None}, {"m-", 0, Action::Up}, {"t+", 1, Action::Down}});
}

}  // namespace
