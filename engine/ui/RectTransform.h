#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

/// Places a user-interface element inside its parent's rectangle.
///
/// The anchors are fractions of the parent rectangle (0..1 on each axis); with both anchors at one
/// point the element has a fixed size (sizeDelta), with them apart it stretches with the parent
/// (sizeDelta is then added to the anchored span). The pivot (fractions of the element itself) is
/// placed at anchoredPosition from the point between the anchors that the pivot selects. The
/// object's own local position is added on top (so per-frame motions and tweens of the object can
/// move an element without disturbing its layout), and its local scale scales the element and
/// its children about the pivot. Rotation is not taken into account.
///
/// The parent rectangle is the nearest ancestor with a rectangle transform; the object carrying the
/// canvas always covers the whole canvas. Everything is computed when asked, so changes to the
/// screen size, anchors or parents show at once.
class RectTransform : public Component {
 public:
  ENG_REFLECTED();

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Canvas units from the anchor reference point to the pivot.
  Vec2 anchoredPosition{0, 0};
  /// Canvas units added to the span between the anchors.
  Vec2 sizeDelta{100, 100};

  /// The element in its own units, relative to its pivot: x and y are -pivot × size.
  Rect rect() const;
  /// The element on its canvas, in canvas units from the canvas's lower-left corner, scaled.
  Rect worldRect() const;
  /// The element on the screen, in pixels from the lower-left corner.
  Rect screenRect() const;
  /// Where to tap to hit the element, in screen pixels.
  Vec2 screenCentre() const { return screenRect().centre(); }
  /// The nearest canvas this element lies on (null when there is none).
  Canvas* canvas() const;
  /// Sets sizeDelta so that the element has this size with its current anchors.
  void setSize(const Vec2& size);

  /// Where local (0, 0) (the pivot) lands on the canvas and the accumulated scale, with the local
  /// rectangle; the layout of every child is built on its parent's.
  struct Placement {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Rect local;
  };
  Placement placement() const;
};

}  // namespace eng
