#include "game/util/Vector3Ex.h"

eng::Vec3 Vector3Ex::Lerp(const eng::Vec3& v, const eng::Vec3& to, float t) {
  t = eng::clamp01(t);
  return v + (to - v) * t;
}

eng::Vec3 Vector3Ex::SmoothStep(const eng::Vec3& v, const eng::Vec3& to, float t) {
  t = eng::clamp01(t);
  float s = t * t * (3.0f - 2.0f * t);
  // Weighted sum rather than v + (to - v) * s, so t = 1 lands exactly on `to`.
  return to * s + v * (1.0f - s);
}
