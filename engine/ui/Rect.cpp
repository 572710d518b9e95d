/*
 * Describes the rectangle's fields for reflection and builds rectangles from two corners.
 */
#include "engine/ui/Rect.h"

#include <algorithm>

#include "engine/core/Type.h"

namespace eng {

const TypeInfo& Rect::staticType() {
  static const TypeInfo& t =
      describe<Rect>("Rect").field<&Rect::x>().field<&Rect::y>().field<&Rect::width>().field<&Rect::height>().done();
  return t;
}

Rect Rect::fromCorners(const Vec2& a, const Vec2& b) {
  // Corners (5, 1) and (2, 4) give {2, 1, 3, 3}, so sizes do not come out negative.
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace eng
