#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

/// What a pointer handler is told: screen pixels, y up from the lower-left corner.
struct PointerEvent {
  Vec2 position{0, 0};
  /// Where the pointer went down.
  Vec2 pressPosition{0, 0};
  /// Movement since the previous event of this press.
  Vec2 delta{0, 0};
  /// The element that was hit (the top-most raycast target under the pointer), if any.
  Ref<SceneObject> hit;
};

}  // namespace eng
