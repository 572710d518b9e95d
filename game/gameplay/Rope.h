#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class LineRenderer;
}

/// A drawn rope: a chain of points pinned to this object, trailing behind it and hanging under a
/// per-frame pull, neighbours kept Offset apart. Purely visual; nothing collides with it. Needs a
/// line renderer on the same object.
class Rope : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Smallest Length, Offset and Gravity a rope accepts.
  static constexpr float MinValue = 0.1f;

  /// Wanted length, world units; the chain holds ceil(Length / Offset) points.
  float Length = 1;
  /// Spacing of neighbouring points, world units.
  float Offset = 0.1f;
  /// Downward displacement of every free point, world units per second of frame time.
  float Gravity = 9.8f;
  /// World positions, the anchor first.
  std::vector<eng::Vec3> points;

  void onCreated() override;
  void onFrame() override;

 private:
  void matchPointCount();
  /// The spacing used for both counting and placing the points.
  float spacing() const;
  eng::Ref<eng::LineRenderer> lineRenderer;
};
