#pragma once
// Easing curves: how a tween's progress through time maps to progress through its values.
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The curve a tween uses unless told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// The eased value of linear progress t (0..1); exactly 0 at 0 and 1 at 1, in between it may
/// overshoot (back, elastic).
float ease(Ease curve, float t);

}  // namespace eng

template <>
struct eng::EnumNames<eng::Ease> {
  static constexpr std::string_view typeName = "Ease";
  static constexpr std::array<std::string_view, 31> names = {
      "Linear",    "InQuad",     "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",  "InQuart",
      "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InSine",    "OutSine",     "InOutSine",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
  };
};
