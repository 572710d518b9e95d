#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {

/// How much of an image is drawn by its fill amount. None draws it whole; Horizontal and Vertical
/// reveal it from one edge (fillOrigin 0: left or bottom, 1: right or top); Radial sweeps around
/// its centre starting at one side (fillOrigin 0 bottom, 1 right, 2 top, 3 left).
enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::string_view typeName = "FillMethod";
  static constexpr std::array<std::string_view, 4> names = {"None", "Horizontal", "Vertical", "Radial"};
};

/// A sprite drawn over its rectangle, tinted by the colour, optionally only partly (a progress fill).
class Image : public Graphic {
 public:
  ENG_REFLECTED();

  /// The picture; none draws a plain rectangle of the colour.
  std::shared_ptr<Sprite> sprite;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  /// Radial fills sweep clockwise (as seen on the screen) when set.
  bool clockwise = true;

  /// 0..1.
  float fillAmount() const { return clamp01(fillAmount_); }
  /// Clamped to 0..1.
  void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

  /// The drawn part of a linear fill (or the whole image otherwise), in screen pixels.
  Rect filledScreenRect() const;
  /// A radial fill: the sweep in degrees, counter-clockwise from the +x axis; sweepDegrees is
  /// negative for a clockwise fill.
  struct Sweep {
    Vec2 centre{0, 0};
    float startDegrees = 0;
    float sweepDegrees = 0;
  };
  Sweep radialSweep() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace eng
