#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

/// The tap-to-play area of the start menu: the level begins as soon as a finger touches it.
class StartScreenPanel : public eng::Component, public eng::PointerHandler {
 public:
  ENG_REFLECTED();

  void onPointerDown(const eng::PointerEvent& event) override;
};
