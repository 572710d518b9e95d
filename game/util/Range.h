#pragma once
#include "game/util/IClampable.h"
#include "game/util/IRange.h"

namespace eng {
class TypeInfo;
}

/// An inclusive float range, settable in scenes.
struct Range : IRange<float>, IClampable<float> {
  static const eng::TypeInfo& staticType();

  float min = 0;
  float max = 0;

  Range() = default;
  Range(float min_, float max_) : min(min_), max(max_) {}

  /// min <= value <= max.
  bool IsInRange(float value) const override { return min <= value && value <= max; }
  /// Uniform in min..max; both ends can come out.
  float Random() const override;
  float ClampValue(float value) const override;
  void ClampValue(float* value) const override { *value = ClampValue(*value); }
};
