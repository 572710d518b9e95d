#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace eng {
class TypeInfo;
}

/// How an animation curve runs between two of its keys.
enum class CurveInterpolation { Linear, Hermite };

template <>
struct eng::EnumNames<CurveInterpolation> {
  static constexpr std::string_view typeName = "CurveInterpolation";
  static constexpr std::array<std::string_view, 2> names = {"Linear", "Hermite"};
};

/// A designer's curve from a time (a blend value, a progress) to a value: keys in rising time,
/// straight lines or hermite splines between them, flat before the first key and after the last.
/// In a scene: {"interpolation": "Hermite", "keys": [{"time": 0, "value": 0, "outTangent": 1}, ...]}.
struct AnimationCurve {
  static const eng::TypeInfo& staticType();

  struct Key {
    static const eng::TypeInfo& staticType();
    float time = 0;
    float value = 0;
    /// Slopes (value per unit of time) arriving at and leaving the key; hermite curves only.
    float inTangent = 0;
    float outTangent = 0;
  };

  std::vector<Key> keys;
  CurveInterpolation interpolation = CurveInterpolation::Hermite;

  /// The curve's value at that time; 0 for a curve without keys.
  float Evaluate(float time) const;

  /// A straight curve through two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
};
