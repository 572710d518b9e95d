/*
 * Converts a draw list into one vertex array plus a list of batches, then uploads and draws them
 * in a single pass. World labels are projected and added first, then the list's items in order, so
 * later entries cover earlier ones. Images, text and labels all end in quads or triangles that
 * extend the last batch or open a new one. The vertex and batch lists are rebuilt by each draw,
 * while the font and the sprite set lookups are kept between draws. Initialisation must succeed
 * before the first draw.
 */
#include "engine/render/gl/GlUiPass.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextLayout.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

namespace {

constexpr const char* FontFile = "fonts/DejaVuSans-Bold.ttf";
constexpr float Pi = 3.14159265358979f;

}  // namespace

GlUiPass::GlUiPass() = default;

GlUiPass::~GlUiPass() {
  // The names are still 0 if initialisation failed or never ran.
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiPass::init(std::string& error) {
  if (!program_.build("ui", glsl::UiVertex, glsl::UiFragment, "", error)) return false;
  screenUniform_ = program_.uniform("u_screen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The attributes mirror the nine floats of Vertex: position at float 0, texture coordinates at
  // 2, colour at 4 and mode at 8. A change to that struct needs the same change here. The vertex
  // array remembers the buffer bound at each pointer call, so the buffer is bound first.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Makes the last batch fit the coming vertices. Only the last one is considered, because joining
// an earlier batch would change what covers what. A new batch starts at the current end of the
// vertices, so call this before appending them and raise its count afterwards.
void GlUiPass::batchFor(unsigned texture, const Rect& clip, bool clipped) {
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    if (b.texture == texture && b.clipped == clipped && (!clipped || b.clip == clip)) return;
  }
  batches_.push_back({texture, clipped, clip, vertices_.size(), 0});
}

void GlUiPass::addTriangle(unsigned texture, const Rect& clip, bool clipped, const Vertex (&v)[3]) {
  batchFor(texture, clip, clipped);
  vertices_.insert(vertices_.end(), std::begin(v), std::end(v));
  batches_.back().count += 3;
}

void GlUiPass::addQuad(unsigned texture, const Rect& clip, bool clipped, const Rect& r, Vec2 tl, Vec2 br, const Color& c, float mode) {
  // Empty, negative and fully transparent quads add neither vertices nor a batch.
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  // Y points up, so the top-left texture corner goes with yMax. The corners are a top left, b top
  // right, d bottom left and e bottom right, drawn as triangles a-d-b and b-d-e.
  Vertex a{r.x, r.yMax(), tl.x, tl.y, c.r, c.g, c.b, c.a, mode};
  Vertex b{r.xMax(), r.yMax(), br.x, tl.y, c.r, c.g, c.b, c.a, mode};
  Vertex d{r.x, r.y, tl.x, br.y, c.r, c.g, c.b, c.a, mode};
  Vertex e{r.xMax(), r.y, br.x, br.y, c.r, c.g, c.b, c.a, mode};
  batchFor(texture, clip, clipped);
  vertices_.insert(vertices_.end(), {a, d, b, b, d, e});
  batches_.back().count += 6;
}

void GlUiPass::addImage(const UiDrawList::Item& image, GlTextureCache& textures, int64_t frame) {
  const Color& c = image.color;
  const Rect& clip = image.clip;
  const bool clipped = image.clipped;
  unsigned tex = textures.get(image.texture, frame);
  const Vec2 tl = image.uvTopLeft, br = image.uvBottomRight;
  const Rect& full = image.rect;
  if (full.width <= 0 || full.height <= 0) return;
  // Texture coordinates come from the place within the full rectangle, so a partly shown image is
  // cropped rather than squeezed: showing the left 100 of 200 pixels ends at the middle of the
  // texture range. V runs against screen y.
  auto uvAt = [&](Vec2 p) {
    return Vec2(tl.x + (p.x - full.x) / full.width * (br.x - tl.x), tl.y + (full.yMax() - p.y) / full.height * (br.y - tl.y));
  };

  if (!image.radial) {
    const Rect& r = image.shown;
    Vec2 a = uvAt({r.x, r.yMax()}), b = uvAt({r.xMax(), r.y});
    addQuad(tex, clip, clipped, r, a, b, c, 0);
    return;
  }

  struct {
    float startDegrees, sweepDegrees;
  } s{image.startDegrees, image.sweepDegrees};
  // Triangles skip the transparency test that quads get, so it is made here.
  if (std::abs(s.sweepDegrees) < 1e-3f || c.a <= 0) return;
  Vec2 centre = full.centre();
  float hw = full.width * 0.5f, hh = full.height * 0.5f;
  float dir = s.sweepDegrees > 0 ? 1.0f : -1.0f;
  float span = std::abs(s.sweepDegrees);
  // Progress along the sweep (0..span) of every point the fan needs: regular steps, and the
  // rectangle's corners so its outline stays straight between steps.
  std::vector<float> progress;
  // Steps of 6 degrees: a sweep of 90 gives 0, 6, ... 84, and the exact end is added after the
  // loop.
  for (float p = 0; p < span; p += 6.0f) progress.push_back(p);
  progress.push_back(span);
  const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float ca : cornerAngles) {
    float deg = ca * 180.0f / Pi;
    // Turns a corner's angle into its distance along the sweep. For a square swept clockwise from
    // 90 degrees, the corner at 45 gives (45 - 90) * -1 = 45. The added 720 keeps fmod from seeing
    // a negative value for ordinary start angles.
    float p = std::fmod((deg - s.startDegrees) * dir + 720.0f, 360.0f);
    if (p > 0 && p < span) progress.push_back(p);
  }
  std::sort(progress.begin(), progress.end());
  // Follows a ray from the centre to the outline: the nearer of the vertical and horizontal sides
  // ends it. For half sizes of 50 at 45 degrees, t is 70.7 and the point is the corner. A
  // direction parallel to a side gets a huge distance instead of a division by zero.
  auto edgePoint = [&](float p) {
    float a = (s.startDegrees + dir * p) * Pi / 180.0f;
    Vec2 d{std::cos(a), std::sin(a)};
    float t = std::min(std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f);
    return centre + d * t;
  };
  auto vertex = [&](Vec2 p) {
    Vec2 uv = uvAt(p);
    return Vertex{p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, 0};
  };
  for (size_t i = 0; i + 1 < progress.size(); ++i) {
    // A corner that falls on a regular step would give a sliver without area.
    if (progress[i + 1] - progress[i] < 1e-4f) continue;
    const Vertex tri[3] = {vertex(centre), vertex(edgePoint(progress[i])), vertex(edgePoint(progress[i + 1]))};
    addTriangle(tex, clip, clipped, tri);
  }
}

const Texture* GlUiPass::inlineSprite(const UiDrawList& list, const std::string& set, int index, Vec4* rect) {
  // A sprite set is one picture: a strip of square cells when it is at least twice as wide as
  // tall (index picks the cell), else a single sprite.
  auto it = sprites_.find(set);
  // The first answer for a set is kept, a null one included, so the list is asked once per name.
  if (it == sprites_.end()) {
    const Texture* t = set.empty() || !list.findSpriteSet ? nullptr : list.findSpriteSet(set);
    it = sprites_.emplace(set, t).first;
  }
  const Texture* t = it->second;
  if (!t || t->height() <= 0) return nullptr;
  float w = float(t->width()), h = float(t->height());
  Vec4 base{0, 0, w, h};
  if (auto* s = dynamic_cast<const Sprite*>(t); s && s->rect.z > 0 && s->rect.w > 0) base = s->rect;
  // A strip of 128 by 32 holds 4 cells, and index 2 starts 64 pixels in. An index outside the
  // strip is clamped to its first or last cell.
  int cells = base.z >= 2 * base.w ? int(base.z / base.w) : 1;
  if (cells > 1) base = {base.x + base.w * float(std::clamp(index, 0, cells - 1)), base.y, base.w, base.w};
  *rect = base;
  return t;
}

void GlUiPass::addText(const UiDrawList& list, const UiDrawList::Item& text, GlTextureCache& textures, int64_t frame) {
  if (!font_.loaded()) return;
  auto quads = GlTextLayout::layout(
      text.runs, text.rect, text.alignment, text.pixelsPerUnit, font_,
      [&](const std::string& set, int index, Vec4* rect) { return inlineSprite(list, set, index, rect); }, text.shrinkToFit);
  for (const auto& q : quads) {
    Color c = q.color;
    // The item's alpha fades glyphs and inline sprites alike, on top of each run's own alpha.
    c.a *= text.alpha;
    if (q.sprite) addQuad(textures.get(q.sprite, frame), text.clip, text.clipped, q.rect, q.uvTopLeft, q.uvBottomRight, c, 0);
    else addQuad(font_.texture(), text.clip, text.clipped, q.rect, q.uvTopLeft, q.uvBottomRight, c, 1);
  }
}

void GlUiPass::addWorldLabels(const UiDrawList& list, const FrameView& frameView, const Vec2& screen, GlTextureCache& textures,
                              int64_t frame) {
  if (!frameView.hasCamera || !font_.loaded() || screen.y <= 0) return;
  const CameraView& view = frameView.camera;
  Mat4 vp = view.projectionMatrix(screen.x / screen.y) * view.viewMatrix();
  // Pixels covered by one world unit at distance 1; the field of view is in degrees, so Pi / 360
  // yields half of it in radians. A height of 1080 at 60 degrees gives about 935, and at w = 10 a
  // label of scale 1 gets 0.935 pixels per unit.
  float focal = screen.y / (2.0f * std::tan(view.fieldOfView * Pi / 360.0f));
  for (const UiDrawList::WorldLabel& label : list.worldLabels) {
    Vec4 clipPos = vp * Vec4(label.position, 1.0f);
    // Leaves out labels behind or too near the camera before the division by w.
    if (clipPos.w <= view.nearClip) continue;
    Vec2 ndc{clipPos.x / clipPos.w, clipPos.y / clipPos.w};
    // The margin past the edge at 1 keeps labels whose centre is just off screen but whose text
    // may still reach into it.
    if (std::abs(ndc.x) > 1.5f || std::abs(ndc.y) > 1.5f) continue;
    Vec2 centre{(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y};
    float pixelsPerUnit = focal / clipPos.w * 0.01f * label.scale;
    if (pixelsPerUnit <= 0) continue;
    // The box is centred on the projected point and scales with the label, so its lines break at
    // the same words near and far, rounding slack aside.
    float halfW = 600.0f * pixelsPerUnit, halfH = label.fontSize * pixelsPerUnit;
    Rect box(centre.x - halfW, centre.y - halfH, halfW * 2, halfH * 2);
    auto quads =
        GlTextLayout::layout(label.runs, box, label.alignment, pixelsPerUnit, font_,
                             [&](const std::string& set, int index, Vec4* rect) { return inlineSprite(list, set, index, rect); });
    for (const auto& q : quads) {
      if (q.sprite) addQuad(textures.get(q.sprite, frame), Rect(), false, q.rect, q.uvTopLeft, q.uvBottomRight, q.color, 0);
      else addQuad(font_.texture(), Rect(), false, q.rect, q.uvTopLeft, q.uvBottomRight, q.color, 1);
    }
  }
}

void GlUiPass::draw(const UiDrawList& list, const FrameView& view, const Vec2& screen, GlTextureCache& textures, int64_t frame) {
  vertices_.clear();
  batches_.clear();
  lastVertices_ = lastBatches_ = 0;
  if (!fontTried_) {
    // Set before loading, so a missing font is logged once and not tried again each frame.
    fontTried_ = true;
    std::string error;
    if (!font_.load(Files::contentFolder() / FontFile, error)) Log::errorf("Text: {}; labels are not drawn", error);
  }
  addWorldLabels(list, view, screen, textures, frame);
  for (const UiDrawList::Item& item : list.items) {
    if (item.kind == UiDrawList::Item::Kind::Image) addImage(item, textures, frame);
    else addText(list, item, textures, frame);
  }
  lastVertices_ = vertices_.size();
  lastBatches_ = batches_.size();
  // Nothing to draw leaves the GL state untouched.
  if (vertices_.empty()) return;

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage builds up: 0.5 over an opaque 1 stays
  // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(screenUniform_, screen.x, screen.y);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(std::floor(b.clip.x)), int(std::floor(b.clip.y)), int(std::ceil(b.clip.width)), int(std::ceil(b.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // Depth writes must come back on, as the mask also blocks clearing the depth buffer.
  glDepthMask(GL_TRUE);
}

}  // namespace eng
