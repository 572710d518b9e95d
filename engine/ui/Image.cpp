/*
 * Works out which part of an image is drawn from its screen rectangle and clamped fill amount: a
 * cut-down rectangle for linear fills, a start angle and a signed sweep for radial ones.
 */
#include "engine/ui/Image.h"

#include "engine/core/Type.h"
#include "engine/ui/RectTransform.h"

namespace eng {

const TypeInfo& Image::staticType() {
  static const TypeInfo& t = describe<Image>("Image")
                                 .base<Graphic>()
                                 .field<&Image::sprite>()
                                 .field<&Image::fillMethod>()
                                 .field<&Image::fillOrigin>()
                                 .field<&Image::clockwise>()
                                 .hidden<&Image::fillAmount_>("fillAmount")
                                 .done();
  return t;
}

Rect Image::filledScreenRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->screenRect();
  float f = fillAmount();
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * f;
    // Origin 1 keeps the right edge in place: with x 100, width 200 and fill 0.25, w is 50 and x
    // becomes 300 - 50 = 250.
    return {fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f;
    return {r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
  }
  return r;
}

Image::Sweep Image::radialSweep() const {
  static constexpr float startBySide[4] = {270, 0, 90, 180};
  Sweep s;
  if (const RectTransform* rt = rectTransform()) s.centre = rt->screenRect().centre();
  // An origin outside 0..3 falls back to the bottom, so the table is not read past its ends.
  s.startDegrees = startBySide[fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : 0];
  float sweep = 360 * (fillMethod == FillMethod::Radial ? fillAmount() : 1.0f);
  s.sweepDegrees = clockwise ? -sweep : sweep;
  return s;
}

}  // namespace eng
