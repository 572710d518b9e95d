#pragma once
#include "engine/core/Component.h"

/// Pushes its object 50 units along its forward direction each time it is enabled (a one-time
/// move that sends an element off its authored place).
class LocalMoveFx : public eng::Component {
 public:
  ENG_REFLECTED();

  /// World units moved per enable.
  static constexpr float Distance = 50;

  void onEnabled() override;
};
