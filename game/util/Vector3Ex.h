#pragma once
#include "engine/core/Math.h"

/// Component masks and clamped interpolation on three-component vectors.
class Vector3Ex {
 public:
  /// v * mask, component by component.
  static eng::Vec3 Mask(const eng::Vec3& v, const eng::Vec3& mask) { return v * mask; }
  /// v * (1 - mask): what Mask drops.
  static eng::Vec3 InvMask(const eng::Vec3& v, const eng::Vec3& mask) { return v * (eng::Vec3(1) - mask); }
  /// Linear interpolation with t clamped to 0..1.
  static eng::Vec3 Lerp(const eng::Vec3& v, const eng::Vec3& to, float t);
  /// Each component eased with 3t² - 2t³, t clamped to 0..1.
  static eng::Vec3 SmoothStep(const eng::Vec3& v, const eng::Vec3& to, float t);
};
