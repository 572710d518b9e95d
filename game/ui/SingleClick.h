#pragma once
#include "engine/core/Component.h"

/// Marks a button meant to be pressed once; it has no behaviour of its own.
class SingleClick : public eng::Component {
 public:
  ENG_REFLECTED();
};
