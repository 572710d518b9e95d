#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

/// What the page reports of its viewport: CSS pixels, the device's pixel ratio, and the
/// safe-area insets of the viewport's edges (CSS pixels, from env(safe-area-inset-*)).
struct PageMetrics {
  double viewportWidth = 0, viewportHeight = 0;
  double pixelRatio = 1;
  double insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0;
};

/// Where the game's canvas sits on the page and how big its drawing buffer is: the whole viewport
/// for a phone held upright, and in a window wider than a phone's 9:16 the same column in its
/// middle that a desktop window gives the game (Screen::playArea).
struct PageLayout {
  /// The canvas on the page, CSS pixels from the viewport's top-left corner.
  double left = 0, top = 0, width = 1, height = 1;
  /// The drawing buffer, in device pixels.
  int bufferWidth = 1, bufferHeight = 1;
  /// The part of the buffer no notch or rounded corner covers, buffer pixels, y up from the bottom.
  Rect safeArea;

  /// Pixel ratios above this draw no sharper on a phone's screen but cost fill rate.
  static constexpr double HighestPixelRatio = 3;

  static PageLayout fit(const PageMetrics& page);
  /// A point in CSS pixels from the canvas's top-left corner, in buffer pixels, y up.
  Vec2 toPixels(double cssX, double cssY) const;
  /// A point in buffer pixels (y up) on the page, CSS pixels from the viewport's top-left corner.
  Vec2 toPage(Vec2 pixels) const;
  bool operator==(const PageLayout&) const = default;
};

}  // namespace eng
