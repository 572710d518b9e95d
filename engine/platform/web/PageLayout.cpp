#include "engine/platform/web/PageLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"

namespace eng {

PageLayout PageLayout::fit(const PageMetrics& page) {
  PageLayout l;
  // A page in a hidden frame can report no size; a one-pixel canvas keeps the GL calls valid.
  double vw = std::max(1.0, page.viewportWidth), vh = std::max(1.0, page.viewportHeight);
  double ratio = page.pixelRatio > 0 ? std::min(page.pixelRatio, HighestPixelRatio) : 1.0;
  // The game's screens are laid out for a phone's shape or taller; wider, they would reach past
  // the canvas's edges.
  Rect column = Screen::playArea({float(vw), float(vh)}, Screen::PortraitAspect);
  l.left = column.x;
  l.top = 0;
  l.width = column.width;
  l.height = vh;
  l.bufferWidth = std::max(1, int(std::lround(l.width * ratio)));
  l.bufferHeight = std::max(1, int(std::lround(l.height * ratio)));
  // The insets are the viewport's; a column away from an edge is covered only by what reaches past
  // the gap between it and that edge.
  double right = std::max(0.0, page.insetRight - (vw - l.left - l.width));
  double left = std::max(0.0, page.insetLeft - l.left);
  double top = std::max(0.0, page.insetTop), bottom = std::max(0.0, page.insetBottom);
  double sx = l.bufferWidth / l.width, sy = l.bufferHeight / l.height;
  float x = float(left * sx), y = float(bottom * sy);
  l.safeArea = Rect(x, y, std::max(0.0f, float(l.bufferWidth) - x - float(right * sx)),
                    std::max(0.0f, float(l.bufferHeight) - y - float(top * sy)));
  return l;
}

Vec2 PageLayout::toPixels(double cssX, double cssY) const {
  double sx = bufferWidth / width, sy = bufferHeight / height;
  return {float(cssX * sx), float(bufferHeight - cssY * sy)};
}

Vec2 PageLayout::toPage(Vec2 pixels) const {
  double sx = width / bufferWidth, sy = height / bufferHeight;
  return {float(left + pixels.x * sx), float(top + (bufferHeight - pixels.y) * sy)};
}

}  // namespace eng
