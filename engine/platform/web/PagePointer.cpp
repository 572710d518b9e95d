/*
 * A press is accepted only while neither finger_ nor mouseHeld_ claims the pointer, so at most one
 * of them is set and each Up or Cancel follows its own Down.
 */
#include "engine/platform/web/PagePointer.h"

namespace eng {

PagePointer::Action PagePointer::touchStart(int finger) {
  // A negative identifier is refused because -1 in finger_ means no finger.
  if (finger_ >= 0 || mouseHeld_ || finger < 0) return Action::None;
  finger_ = finger;
  return Action::Down;
}

PagePointer::Action PagePointer::touchMove(int finger) const {
  return finger_ >= 0 && finger == finger_ ? Action::Move : Action::None;
}

PagePointer::Action PagePointer::touchEnd(int finger) {
  if (finger_ < 0 || finger != finger_) return Action::None;
  finger_ = -1;
  return Action::Up;
}

// touchEnd frees the pointer here too; with finger 4 held, cancelling 7 gives None and keeps 4.
PagePointer::Action PagePointer::touchCancel(int finger) { return touchEnd(finger) == Action::Up ? Action::Cancel : Action::None; }

PagePointer::Action PagePointer::mouseDown(int button) {
  if (button != 0 || finger_ >= 0 || mouseHeld_) return Action::None;
  mouseHeld_ = true;
  return Action::Down;
}

// A mouse moving with no button held still moves the pointer, as a desktop window's does.
PagePointer::Action PagePointer::mouseMove() const { return finger_ >= 0 ? Action::None : Action::Move; }

PagePointer::Action PagePointer::mouseUp(int button) {
  // A press refused during a touch never set mouseHeld_, so its release is dropped here.
  if (button != 0 || !mouseHeld_) return Action::None;
  mouseHeld_ = false;
  return Action::Up;
}

}  // namespace eng
