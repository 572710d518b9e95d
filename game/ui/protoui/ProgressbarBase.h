#pragma once
#include "engine/core/Component.h"

/// Something that shows a fraction 0..1.
class ProgressbarBase : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Shows the fraction v (0..1).
  virtual void SetValue(float v) = 0;
};
