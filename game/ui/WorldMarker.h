#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

/// One level's mark in the world display: current, done, or neither.
class WorldMarker : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// The current-level mark.
  eng::Ref<eng::Image> Active;
  /// The done mark.
  eng::Ref<eng::Image> Finished;

  /// Switches the two images' enabled flags (their objects stay as they are).
  void SetStatus(bool active, bool finished);
};
