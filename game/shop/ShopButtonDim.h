#pragma once
#include "engine/core/Component.h"

/// Fades a shop button while it cannot be pressed (the coins do not reach its price), so the
/// player sees why a press does nothing. It drives the alpha of a canvas group on the same object.
class ShopButtonDim : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Alpha of the button and everything on it while it is not interactable.
  float DisabledAlpha = 0.5f;

  void onFrame() override;
};
