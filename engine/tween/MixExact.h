#pragma once
#include "engine/core/Math.h"

namespace eng {

// Weighted as a·(1−t) + b·t rather than a + (b−a)·t: at t = 1 this is b to the last bit, so a
// finished tween leaves exactly its target value.
inline float mixExact(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vec3 mixExact(const Vec3& a, const Vec3& b, float t) { return a * (1.0f - t) + b * t; }
inline Color mixExact(const Color& a, const Color& b, float t) {
  return {mixExact(a.r, b.r, t), mixExact(a.g, b.g, t), mixExact(a.b, b.b, t), mixExact(a.a, b.a, t)};
}

}  // namespace eng
