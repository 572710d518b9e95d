#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextRun.h"

namespace eng {

class Texture;

/// What the user interface draws over a frame, as plain data: the UI system fills it at the render
/// point and a backend draws it after the scene, so a backend needs neither the world nor the UI's
/// components. Screen pixels, y up. Pointers in it are valid until the backend ends the frame.
struct UiDrawList {
  /// One graphic, in draw order (back to front).
  struct Item {
    enum class Kind { Image, Label };
    Kind kind = Kind::Image;
    /// The masks over the graphic, as one rectangle; unclipped when none.
    bool clipped = false;
    Rect clip;
    /// The graphic's rectangle.
    Rect rect;

    /// An image: its tint, with the alpha the canvas groups above it leave.
    Color color{1, 1, 1, 1};
    /// Null draws a plain rectangle of the colour.
    const Texture* texture = nullptr;
    /// The picture's part that spans rect, in texture coordinates.
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    /// A linear fill draws only this part of rect (all of it without a fill).
    Rect shown;
    /// A radial fill sweeps around rect's centre, counter-clockwise from +x (negative: clockwise).
    bool radial = false;
    float startDegrees = 0;
    float sweepDegrees = 0;

    /// A label: styled runs laid out in rect, run sizes scaled by pixelsPerUnit, every run's
    /// colour faded by alpha.
    std::vector<TextRun> runs;
    TextAlignment alignment = TextAlignment::Centre;
    float pixelsPerUnit = 1;
    float alpha = 1;
    bool shrinkToFit = false;
  };
  /// A label that stands in the scene rather than on a canvas: drawn where its position appears
  /// through the frame's camera, sized by distance (a font size of 100 is one world unit tall).
  struct WorldLabel {
    std::vector<TextRun> runs;
    TextAlignment alignment = TextAlignment::Centre;
    Vec3 position{0, 0, 0};
    /// The object's vertical scale.
    float scale = 1;
    float fontSize = 36;
  };

  /// Drawn first, under the canvases.
  std::vector<WorldLabel> worldLabels;
  std::vector<Item> items;
  /// The picture of a sprite set named in a label's runs; null when there is none.
  std::function<const Texture*(const std::string& set)> findSpriteSet;

  void clear() {
    worldLabels.clear();
    items.clear();
  }
};

}  // namespace eng
