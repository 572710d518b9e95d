#pragma once
#include "engine/core/Component.h"

/// Base of the controller components (the shop controller); it adds nothing of its own.
class HyperController : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }
};
