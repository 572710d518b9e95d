#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// The root of a user interface drawn over the screen. Its content is laid out in canvas units of
/// a portrait reference resolution and scaled to the screen: match 0 keeps the reference width
/// across the screen, 1 keeps the reference height, values between blend the two.
class Canvas : public Component {
 public:
  ENG_REFLECTED();

  Vec2 referenceResolution{1080, 1920};
  float match = 0;
  /// Canvases with a higher sort order are drawn over (and take taps before) lower ones.
  int sortOrder = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The whole canvas in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  /// The screen in pixels.
  Vec2 screenSize() const;
  Vec2 toScreen(const Vec2& canvasPoint) const { return canvasPoint * scaleFactor(); }
  Vec2 toCanvas(const Vec2& screenPoint) const { return screenPoint / scaleFactor(); }
};

}  // namespace eng
