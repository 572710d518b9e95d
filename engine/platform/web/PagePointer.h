#pragma once

namespace eng {

/// Which of the page's touches and mouse presses drive the engine's one pointer: the first finger
/// down is the pointer until it lifts, and other fingers are ignored meanwhile (also after it lifts,
/// until they lift and touch again); the left mouse button stands in for a finger on a desktop
/// browser, but not while a finger is down, nor a finger while the button is held.
class PagePointer {
 public:
  /// What the engine's pointer does for a page event.
  enum class Action { None, Down, Move, Up, Cancel };

  Action touchStart(int finger);
  Action touchMove(int finger) const;
  Action touchEnd(int finger);
  /// The browser took the touch for a gesture of its own: the pointer is released, but no tap.
  Action touchCancel(int finger);
  /// Buttons as the page numbers them: 0 left, 1 middle, 2 right.
  Action mouseDown(int button);
  Action mouseMove() const;
  Action mouseUp(int button);

  bool fingerDown() const { return finger_ >= 0; }

 private:
  int finger_ = -1;
  bool mouseHeld_ = false;
};

}  // namespace eng
