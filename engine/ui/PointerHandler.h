#pragma once
#include "engine/ui/PointerEvent.h"

namespace eng {

/// Implemented by components that react to the pointer on their element. The pointer is owned by
/// the nearest object, from the hit element up through its ancestors, that carries an active
/// pointer handler; every active handler on that object hears it.
/// - down: the pointer went down on the object;
/// - up: the pointer that went down on it was released, wherever it is now;
/// - click: it was released over the same object it went down on.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) {}
  virtual void onPointerUp(const PointerEvent& event) {}
  virtual void onPointerClick(const PointerEvent& event) {}
};

}  // namespace eng
