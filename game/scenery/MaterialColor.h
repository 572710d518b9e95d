#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Gives its renderer's own material copy one "_Color", so objects sharing a material can differ.
class MaterialColor : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Color Color{1, 1, 1, 1};

  void onBeforeFirstFrame() override;
};
