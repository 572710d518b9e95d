#pragma once
#include "engine/core/Component.h"

/// Something that shows a fraction 0..1.
class ProgressbarBase : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Shows the fraction v (0..1).
  virtual void SetValue(float v) = 0;
};
