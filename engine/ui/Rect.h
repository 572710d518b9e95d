#pragma once
#include "engine/core/Math.h"

namespace eng {

class TypeInfo;

/// An axis-aligned rectangle: its lower-left corner and its size (y grows upward).
struct Rect {
  static const TypeInfo& staticType();

  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  /// The rectangle between two corners, in either order.
  static Rect fromCorners(const Vec2& a, const Vec2& b);

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges count as inside, so a tap on the border of two touching widgets reaches one of them.
  bool contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
