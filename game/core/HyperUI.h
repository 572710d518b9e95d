#pragma once
#include "engine/core/Component.h"

/// The root of the user interface: hides every view below it at once.
class HyperUI : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Hides each view on this object and below it, parents before children; views under an
  /// inactive object are left alone.
  void HideAllViews();
};
