#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

/// Spins its object about its own axes.
class Rotate : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Degrees per second about the object's own x, y and z axes.
  eng::Vec3 Speed{0.0f};

  void onFrame() override;
};
