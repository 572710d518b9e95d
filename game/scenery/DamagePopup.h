#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/scenery/Popup.h"

/// A popup for numbers: it lands at a random spot near its target height, and shows gains,
/// losses and zero in three colours.
class DamagePopup : public Popup {
 public:
  ENG_REFLECTED();

  eng::Color RegularColor{1, 1, 1, 1};
  eng::Color PositiveColor{0, 1, 0, 1};
  eng::Color NegativeColor{1, 0, 0, 1};
  // Set on popup templates, read by nothing: the flags of Show change nothing. Declared so that
  // those templates load.
  eng::Color CriticalColor{1, 1, 1, 1};
  eng::Color StunColor{1, 1, 1, 1};
  /// Largest random offset per axis, world units.
  float RandomPos = 0.3f;

  /// The message in the positive colour.
  void Show(const std::string& message);
  /// The whole part of damage (cut toward zero): "+N" in the positive colour above 0, the number
  /// with its minus sign in the negative colour below 0, "0" in the regular colour at 0. The flags
  /// change nothing.
  void Show(float damage, bool isCritical, bool isStun);

  void onBeforeFirstFrame() override;
};
