#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace eng {

/// Draws a connected line through its points, `width` units wide, tinted by `color` over the
/// renderer's material.
class LineRenderer : public Renderer {
 public:
  ENG_REFLECTED();

  void submit(RenderBackend& backend) const override;

  std::vector<Vec3> points;
  /// World units.
  float width = 0.1f;
  Color color{1, 1, 1, 1};
  /// Points are world positions; when cleared they are in the object's own space.
  bool useWorldSpace = true;

  int pointCount() const { return static_cast<int>(points.size()); }
  /// Grows (new points at the origin) or shrinks the list, keeping the points it had.
  void setPointCount(int count);
  /// Replaces every point, in order.
  void setPoints(const std::vector<Vec3>& newPoints) { points = newPoints; }
  /// Sets one point; an index outside the list is ignored.
  void setPoint(int index, const Vec3& p);
  /// The points as world positions.
  std::vector<Vec3> worldPoints() const;

 private:
  mutable std::vector<Vec3> drawn_;
};

}  // namespace eng
