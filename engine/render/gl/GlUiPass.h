#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlFontAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class GlTextureCache;
class Texture;
struct FrameView;

/// Draws the user interface's draw list over the frame: the labels standing in the scene through
/// the frame's camera, then the graphics back to front, as screen-space quads batched by texture and clip rectangle. Images take their sprite,
/// colour and fill; labels go through the glyph atlas with their rich-text runs. A full-screen
/// overlay is just a canvas with a high sort order: a stretched image and a label on it.
class GlUiPass {
 public:
  GlUiPass();
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  /// Compiles the shader and reads the font; false with the reason. Without the font, labels are
  /// not drawn but images are.
  bool init(std::string& error);
  /// Draws the list over the bound frame buffer of this size in pixels.
  void draw(const UiDrawList& list, const FrameView& view, const Vec2& screen, GlTextureCache& textures, int64_t frame);
  /// Vertices and draw calls of the last draw, for tests and benchmarks.
  size_t lastVertexCount() const { return lastVertices_; }
  size_t lastBatchCount() const { return lastBatches_; }
  const GlFontAtlas& font() const { return font_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a, mode;
  };
  struct Batch {
    unsigned texture;
    bool clipped;
    Rect clip;
    size_t first, count;
  };
  void addImage(const UiDrawList::Item& image, GlTextureCache& textures, int64_t frame);
  void addWorldLabels(const UiDrawList& list, const FrameView& view, const Vec2& screen, GlTextureCache& textures, int64_t frame);
  void addText(const UiDrawList& list, const UiDrawList::Item& text, GlTextureCache& textures, int64_t frame);
  void addQuad(unsigned texture, const Rect& clip, bool clipped, const Rect& r, Vec2 uvTopLeft, Vec2 uvBottomRight, const Color& c,
               float mode);
  void addTriangle(unsigned texture, const Rect& clip, bool clipped, const Vertex (&v)[3]);
  void batchFor(unsigned texture, const Rect& clip, bool clipped);
  const Texture* inlineSprite(const UiDrawList& list, const std::string& set, int index, Vec4* rect);

  GlProgram program_;
  int screenUniform_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  GlFontAtlas font_;
  bool fontTried_ = false;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::unordered_map<std::string, const Texture*> sprites_;
  size_t lastVertices_ = 0, lastBatches_ = 0;
};

}  // namespace eng
