/*
 * Fits the rectangle transform on its own object to the screen's safe area by writing anchors as
 * fractions of the screen size. The rectangle is looked up once before the first frame; after that
 * every frame polls the screen, and Refresh passes the area on only when something differs from
 * the values it remembered.
 */
#include "game/ui/protoui/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

const eng::TypeInfo& SafeArea::staticType() {
  static const eng::TypeInfo& t = eng::describe<SafeArea>("SafeArea")
                                      .base<eng::Component>()
                                      .field<&SafeArea::ignoreHorizontal>()
                                      .field<&SafeArea::ignoreVertical>()
                                      .hidden<&SafeArea::_panel>()
                                      .hidden<&SafeArea::_lastSafeArea>()
                                      .hidden<&SafeArea::lastScreenWidth_>("_lastScreenWidth")
                                      .hidden<&SafeArea::lastScreenHeight_>("_lastScreenHeight")
                                      .hidden<&SafeArea::_lastOrientation>()
                                      .done();
  return t;
}

void SafeArea::onBeforeFirstFrame() {
  _panel = object().get<eng::RectTransform>();
  if (!_panel) {
    eng::Log::error("Cannot apply the safe area: no rectangle transform found on " + object().name());
    // The whole object is destroyed, not just this component; returning here keeps Refresh from
    // reaching a null _panel.
    eng::world().destroy(&object());
    return;
  }
  Refresh();
}

void SafeArea::onFrame() {
  if (_panel) Refresh();
}

void SafeArea::Refresh() {
  const eng::Rect area = eng::Screen::safeArea();
  const eng::Vec2 size = eng::Screen::size();
  const auto width = static_cast<int32_t>(size.x);
  const auto height = static_cast<int32_t>(size.y);
  const eng::ScreenOrientation orientation = eng::Screen::orientation();
  // A window with no area (minimised) has no fractions to anchor to; wait for a real size.
  if (width <= 0 || height <= 0) return;
  // The ignore flags are not compared, so changing one at run time shows only after the area, size
  // or orientation changes.
  if (area == _lastSafeArea && width == lastScreenWidth_ && height == lastScreenHeight_ && orientation == _lastOrientation) return;
  // The size is stored first because ApplySafeArea divides by it.
  lastScreenWidth_ = width;
  lastScreenHeight_ = height;
  _lastOrientation = orientation;
  ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(eng::Rect r) {
  // Remembers the area as reported, before the flags alter r; otherwise the comparison in Refresh
  // would differ on every frame.
  _lastSafeArea = r;
  const auto w = static_cast<float>(lastScreenWidth_);
  const auto h = static_cast<float>(lastScreenHeight_);
  if (ignoreHorizontal) {
    r.x = 0;
    r.width = w;
  }
  if (ignoreVertical) {
    r.y = 0;
    r.height = h;
  }
  eng::RectTransform& panel = *_panel;
  // On a 1000 x 2000 screen, an area at y 100 with height 1800 and full width gives anchors (0,
  // 0.05) and (1, 0.95).
  panel.anchorMin = {r.x / w, r.y / h};
  panel.anchorMax = {(r.x + r.width) / w, (r.y + r.height) / h};
}
