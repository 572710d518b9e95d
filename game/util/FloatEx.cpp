/*
 * Stateless float helpers; the remapping ones divide by to1 - from1, so the source range must not
 * be empty.
 */
#include "game/util/FloatEx.h"

#include <cmath>

#include "engine/core/Math.h"

bool FloatEx::InRange(float numberToCheck, float bottom, float top) { return bottom <= numberToCheck && numberToCheck <= top; }

float FloatEx::RoundTo(float f, float to) {
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint(f / to) * to;
}

float FloatEx::Remap(float value, float from1, float to1, float from2, float to2, bool clamp) {
  // Mapping 5 from 0..10 to 100..200 gives 0.5 * 100 + 100 = 150.
  float r = (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  if (clamp) {
    if (r < from2) r = from2;
    else if (r > to2) r = to2;
  }
  return r;
}

float FloatEx::Remap01(float value, float from1, float to1) { return eng::clamp01((value - from1) / (to1 - from1)); }

bool FloatEx::Approx(float x, float y, float epsilon) {
  // Catches equal infinities, whose difference is NaN, and equal values when epsilon is 0.
  if (x == y) return true;
  float t = (std::abs(x) + std::abs(y) + 10.0f) * epsilon;
  float d = x - y;
  return -t < d && d < t;
}
