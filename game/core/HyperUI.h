#pragma once
#include "engine/core/Component.h"

/// The root of the user interface: hides every view below it at once.
class HyperUI : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Hides each view on this object and below it, parents before children; views under an
  /// inactive object are left alone.
  void HideAllViews();
};
