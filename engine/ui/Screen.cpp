/*
 * Answers which part of the window the game may use and which way up it is. A reported safe area
 * or orientation wins until it is reset; without one, the answer is worked out from the input's
 * screen size at each call.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

Vec2 Screen::size() { return world().input().screenSize(); }

Rect Screen::safeArea() {
  if (safeArea_) return *safeArea_;
  Vec2 s = size();
  return {0, 0, s.x, s.y};
}

void Screen::setSafeArea(const Rect& pixels) { safeArea_ = pixels; }

ScreenOrientation Screen::orientation() {
  if (orientation_) return *orientation_;
  Vec2 s = size();
  return s.y >= s.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::setOrientation(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::Auto) orientation_.reset();
  else orientation_ = orientation;
}

Rect Screen::playArea(const Vec2& window, float widestAspect) {
  if (window.x <= 0 || window.y <= 0 || widestAspect <= 0 || window.x <= window.y * widestAspect) return {0, 0, window.x, window.y};
  float width = std::max(1.0f, std::floor(window.y * widestAspect));
  // A 1920 by 1080 window at 9/16 gives floor(607.5) = 607 wide and left = floor(656.5) = 656, so
  // the odd pixel goes to the right bar.
  float left = std::floor((window.x - width) * 0.5f);
  return {left, 0, width, window.y};
}

void Screen::reset() {
  safeArea_.reset();
  orientation_.reset();
}

}  // namespace eng
