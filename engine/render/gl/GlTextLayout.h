#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRun.h"

namespace eng {

class GlFontAtlas;
class Texture;

/// Places the runs of a label inside its rectangle: words wrap at the rectangle's width, lines
/// break at '\n', and the block is aligned as the label asks. Pure arithmetic over the atlas
/// metrics; the UI pass turns the quads into vertices.
class GlTextLayout {
 public:
  struct Quad {
    /// Screen pixels, y up.
    Rect rect;
    /// Texture coordinates of the top-left and bottom-right corners.
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    Color color;
    /// Null for a glyph of the atlas; an inline sprite's picture otherwise.
    const Texture* sprite = nullptr;
  };
  /// Finds the picture of an inline sprite (set name, index); null draws nothing in its place.
  using SpriteLookup = std::function<const Texture*(const std::string& set, int index, Vec4* pixelRect)>;

  /// `pixelsPerUnit` turns run sizes (canvas units) into pixels. With `shrinkToFit`, a block whose
  /// widest line is wider than the rectangle is laid out again at the size that makes it fit.
  static std::vector<Quad> layout(const std::vector<TextRun>& runs, const Rect& rect, TextAlignment alignment, float pixelsPerUnit,
                                  const GlFontAtlas& atlas, const SpriteLookup& sprites, bool shrinkToFit = false);
};

}  // namespace eng
