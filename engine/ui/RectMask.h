#pragma once
#include "engine/core/Component.h"

namespace eng {

/// Its object's rectangle clips everything below it: descendants are drawn, and can be hit by the
/// pointer, only inside it (the viewport of a scroll container).
class RectMask : public Component {
 public:
  ENG_REFLECTED();
};

}  // namespace eng
