#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;
class Canvas;

/// Something drawn on a canvas inside its object's rectangle: the base of images and text labels.
/// Graphics are drawn in hierarchy order (later siblings over earlier ones), and the pointer hits
/// the top-most one that is a raycast target.
class Graphic : public Component {
 public:
  ENG_REFLECTED();

  Color color{1, 1, 1, 1};
  /// Takes part in pointer hits; decorations that should let taps through turn it off.
  bool raycastTarget = true;

  /// The colour's alpha times the alphas of the canvas groups above.
  float effectiveAlpha() const;
  RectTransform* rectTransform() const;
  Canvas* canvas() const;

 protected:
  Graphic() = default;
};

}  // namespace eng
