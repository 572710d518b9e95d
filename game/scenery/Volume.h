#pragma once
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

/// A box in the object's own space; with Trigger set it becomes a trigger collider before the
/// first frame.
class Volume : public eng::Component {
 public:
  ENG_REFLECTED();

  bool Trigger = false;
  /// A drawing option of the authoring tools; nothing in the game reads it.
  bool AlwaysDraw = true;

  /// Centre and size in the object's local space.
  const eng::Bounds& Bounds() const { return bounds; }
  void SetBounds(const eng::Bounds& value) { bounds = value; }

  void onBeforeFirstFrame() override;

 private:
  eng::Bounds bounds{{0, 0, 0}, {1, 1, 1}};
};
