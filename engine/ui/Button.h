#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

/// A pressable element. A click (down and up on it) that finds it interactable calls the authored
/// click list (onClick, in order) and then the listeners of clicked.
class Button : public Component, public PointerHandler {
 public:
  ENG_REFLECTED();

  bool interactable = true;
  std::vector<ClickBinding> onClick;
  Event<> clicked;

  /// Its own flag and every canvas group above it allow it.
  bool isInteractable() const;
  /// Runs the click as a tap would (does nothing when not interactable).
  void click();

  void onPointerClick(const PointerEvent& event) override;
};

}  // namespace eng
