#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

const TypeInfo& Canvas::staticType() {
  static const TypeInfo& t = describe<Canvas>("Canvas")
                                 .base<Component>()
                                 .field<&Canvas::referenceResolution>()
                                 .field<&Canvas::match>()
                                 .field<&Canvas::sortOrder>()
                                 .done();
  return t;
}

Vec2 Canvas::screenSize() const { return world().input().screenSize(); }

float Canvas::scaleFactor() const {
  Vec2 screen = screenSize();
  // A window minimised to nothing or a reference of zero would divide by zero further on; such a
  // canvas is simply drawn unscaled.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending in log space keeps a 2x-wide and a 2x-tall screen symmetric around match 0.5.
  float t = clamp01(match);
  float logW = std::log(screen.x / referenceResolution.x);
  float logH = std::log(screen.y / referenceResolution.y);
  return std::exp(logW + (logH - logW) * t);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

}  // namespace eng
