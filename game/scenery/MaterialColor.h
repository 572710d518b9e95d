#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

/// Gives its renderer's own material copy one "_Color", so objects sharing a material can differ.
class MaterialColor : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  eng::Color Color{1, 1, 1, 1};

  void onBeforeFirstFrame() override;
};
