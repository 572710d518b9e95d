#pragma once
#include <algorithm>
#include <span>

#include "engine/core/Math.h"

namespace eng {

class TypeInfo;

/// An axis-aligned box given by its centre and size.
struct Bounds {
  /// Reflected as {"center": [x, y, z], "size": [x, y, z]} where a component stores a box.
  static const TypeInfo& staticType();

  Vec3 center{0, 0, 0};
  Vec3 size{0, 0, 0};

  Vec3 min() const { return center - size * 0.5f; }
  Vec3 max() const { return center + size * 0.5f; }
  Vec3 extents() const { return size * 0.5f; }
  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }
  /// The smallest box around the points; an empty box at the origin for none.
  static Bounds enclosing(std::span<const Vec3> points) {
    if (points.empty()) return {};
    Vec3 lo = points.front(), hi = points.front();
    for (const Vec3& p : points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return fromMinMax(lo, hi);
  }
  bool contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace eng
