#pragma once
#include "engine/ui/PointerEvent.h"

namespace eng {

/// Implemented by components that follow a held pointer (sliders, scroll containers). The drag
/// goes to the nearest object, from the hit element up, that carries an active drag handler, once
/// the pointer has moved past the drag threshold. When that object is not the one that took the
/// press, the press is released there and then and no click follows: a swipe across a button does
/// not press it.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDragBegin(const PointerEvent& event) {}
  virtual void onDrag(const PointerEvent& event) {}
  virtual void onDragEnd(const PointerEvent& event) {}
};

}  // namespace eng
