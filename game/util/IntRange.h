#pragma once
#include <cstdint>

#include "game/util/IClampable.h"
#include "game/util/IRange.h"

namespace eng {
class TypeInfo;
}

/// An integer range, settable in scenes. Bounds are inclusive except that Random() never draws max.
struct IntRange : IRange<int32_t>, IClampable<int32_t> {
  static const eng::TypeInfo& staticType();

  int32_t min = 0;
  int32_t max = 0;

  IntRange() = default;
  IntRange(int32_t min_, int32_t max_) : min(min_), max(max_) {}

  /// min <= value <= max.
  bool IsInRange(int32_t value) const override { return min <= value && value <= max; }
  /// Uniform from min to max - 1.
  int32_t Random() const override;
  int32_t ClampValue(int32_t value) const override;
  void ClampValue(int32_t* value) const override { *value = ClampValue(*value); }
};
