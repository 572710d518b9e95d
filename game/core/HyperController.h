#pragma once
#include "engine/core/Component.h"

/// Base of the controller components (the shop controller); it adds nothing of its own.
class HyperController : public eng::Component {
 public:
  ENG_REFLECTED();
};
