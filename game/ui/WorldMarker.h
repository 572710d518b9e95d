#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

/// One level's mark in the world display: current, done, or neither.
class WorldMarker : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The current-level mark.
  eng::Ref<eng::Image> Active;
  /// The done mark.
  eng::Ref<eng::Image> Finished;

  /// Switches the two images' enabled flags (their objects stay as they are).
  void SetStatus(bool active, bool finished);
};
