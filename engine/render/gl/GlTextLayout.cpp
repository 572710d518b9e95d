/*
 * Turns the text runs of a label into positioned, coloured quads in screen pixels. Runs are first
 * flattened into one list of glyphs and inline sprites with their widths; that list is cut into
 * lines at newlines and word gaps, and the lines are then walked from the top down to emit quads.
 * Line breaking sees finished widths, so kerning has to be folded in while the list is built. No
 * state outlives a call; shrinking to fit simply runs the whole layout again at a smaller scale.
 */
#include "engine/render/gl/GlTextLayout.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlFontAtlas.h"

namespace eng {

namespace {

// One thing on a line: a glyph or an inline sprite, at its size in pixels.
struct Item {
  uint32_t codepoint = 0;
  float size = 0;
  Color color;
  bool bold = false;
  const Texture* sprite = nullptr;
  Vec4 spriteRect{0, 0, 0, 0};
  // Pen advance in pixels, including the kerning towards the glyph that follows.
  float width = 0;
  bool space() const { return !sprite && codepoint == ' '; }
  bool newline() const { return !sprite && codepoint == '\n'; }
};

// Decodes one UTF-8 sequence at i and moves i past it. The lead byte gives the number of
// continuation bytes, each adding six bits: 0xC3 0xA9 becomes (3 << 6) | 0x29 = 0xE9. Reads past
// the end yield 0, which is no continuation byte, so a cut-off sequence ends as '?' instead of
// overrunning.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
  uint8_t c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return '?';
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Stop at the offending byte rather than after it, since it may start a valid character of
      // its own.
      i += k;
      return '?';
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// Faux bold: the shipped face is already bold, so <b> thickens it by drawing it twice.
constexpr float BoldOffset = 0.035f;

}  // namespace

std::vector<GlTextLayout::Quad> GlTextLayout::layout(const std::vector<TextRun>& runs, const Rect& rect, TextAlignment alignment,
                                                     float pixelsPerUnit, const GlFontAtlas& atlas, const SpriteLookup& sprites,
                                                     bool shrinkToFit) {
  const float k = 1.0f / GlFontAtlas::BakedSize;
  std::vector<Item> items;
  for (const TextRun& run : runs) {
    float size = run.size * pixelsPerUnit;
    if (run.kind == TextRun::Kind::Sprite) {
      Item it;
      it.size = size;
      it.color = Color(1, 1, 1, run.color.a);
      it.sprite = sprites ? sprites(run.spriteSet, run.spriteIndex, &it.spriteRect) : nullptr;
      float w = it.spriteRect.z, h = it.spriteRect.w;
      // The run size sets the height and the width follows the picture's shape: a 32 by 16
      // rectangle at size 20 is 40 pixels wide.
      it.width = size * (h > 0 ? w / h : 1.0f);
      items.push_back(it);
      continue;
    }
    for (size_t i = 0; i < run.text.size();) {
      Item it;
      it.codepoint = nextCodepoint(run.text, i);
      // Dropping '\r' makes "\r\n" count as a single line break.
      if (it.codepoint == '\r') continue;
      if (it.codepoint == '\t') it.codepoint = ' ';
      it.size = size;
      it.color = run.color;
      it.bold = run.bold;
      if (!it.newline()) {
        it.width = atlas.glyph(it.codepoint).advance * k * size;
        // Kerning belongs to a pair, so it is added to the earlier glyph once the next one is
        // known.
        if (!items.empty() && !items.back().sprite && !items.back().newline())
          items.back().width += atlas.kerning(items.back().codepoint, it.codepoint) * k * items.back().size;
      }
      items.push_back(it);
    }
  }

  // Break into lines: a word that would cross the right edge starts a new line (a lone word longer
  // than the line stays on its own line).
  struct Line {
    size_t begin, end;
    float width = 0, ascent = 0, height = 0;
  };
  std::vector<Line> lines;
  size_t lineStart = 0;
  float lineWidth = 0;
  size_t i = 0;
  auto closeLine = [&](size_t end) {
    Line l{lineStart, end};
    // Trailing spaces count neither for the width nor for drawing, so centred and right-aligned
    // lines sit true after a wrap. They still count for the line's height below.
    size_t trimmed = end;
    while (trimmed > lineStart && items[trimmed - 1].space()) --trimmed;
    for (size_t j = lineStart; j < trimmed; ++j) l.width += items[j].width;
    float biggest = 0;
    for (size_t j = lineStart; j < end; ++j) biggest = std::max(biggest, items[j].size);
    // A blank line has no items to measure and takes its height from the last run's size.
    if (biggest == 0) biggest = runs.empty() ? 0 : runs.back().size * pixelsPerUnit;
    l.ascent = atlas.ascent() * k * biggest;
    l.height = atlas.lineHeight() * k * biggest;
    l.end = trimmed;
    lines.push_back(l);
  };
  while (i < items.size()) {
    if (items[i].newline()) {
      closeLine(i);
      lineStart = ++i;
      lineWidth = 0;
      continue;
    }
    size_t wordEnd = i;
    float wordWidth = 0;
    if (items[i].space()) {
      wordWidth = items[i].width;
      wordEnd = i + 1;
    } else {
      while (wordEnd < items.size() && !items[wordEnd].space() && !items[wordEnd].newline()) wordWidth += items[wordEnd++].width;
    }
    // With a width of 100, a line at 75 and a word of 30, 105 exceeds 100.5 and the word moves
    // down. Spaces never start a new line; they stay behind and are trimmed.
    if (!items[i].space() && lineWidth > 0 && lineWidth + wordWidth > rect.width + 0.5f) {
      closeLine(i);
      lineStart = i;
      lineWidth = 0;
    }
    lineWidth += wordWidth;
    i = wordEnd;
  }
  closeLine(items.size());

  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  // A little under the exact ratio: kerning and the faux bold offset do not scale quite linearly.
  if (shrinkToFit && widest > rect.width + 0.5f && rect.width > 0)
    return layout(runs, rect, alignment, pixelsPerUnit * rect.width / widest * 0.98f, atlas, sprites, false);

  float total = 0;
  for (const Line& l : lines) total += l.height;
  // The alignment value is read as a grid of three columns by three rows: 5 gives column 2 and row
  // 1, meaning right and middle.
  int column = int(alignment) % 3, row = int(alignment) / 3;
  // Y points up, so this is the upper edge of the block. In a height of 100, a block of 40 starts
  // at y + 70, leaving 30 above and below.
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + total) * 0.5f : rect.y + total;

  std::vector<Quad> out;
  float lineTop = top;
  for (const Line& l : lines) {
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - l.width) * 0.5f : rect.xMax() - l.width;
    float baseline = lineTop - l.ascent;
    for (size_t j = l.begin; j < l.end; ++j) {
      const Item& it = items[j];
      if (it.sprite) {
        Quad q;
        float w = it.sprite->width(), h = it.sprite->height();
        Vec4 r = it.spriteRect.z > 0 && it.spriteRect.w > 0 ? it.spriteRect : Vec4(0, 0, w, h);
        q.rect = Rect(x, baseline + atlas.descent() * k * it.size * 0.5f, it.width, it.size);
        q.uvTopLeft = {r.x / w, r.y / h};
        q.uvBottomRight = {(r.x + r.z) / w, (r.y + r.w) / h};
        q.color = it.color;
        q.sprite = it.sprite;
        out.push_back(q);
      } else if (!it.space()) {
        const GlFontAtlas::Glyph& g = atlas.glyph(it.codepoint);
        float s = k * it.size;
        if (g.x1 > g.x0) {
          Quad q;
          // Glyph boxes measure y downwards from the baseline, so y1 is the lower edge: y0 = -30,
          // y1 = 5 at scale 0.5 reaches from 15 above the baseline to 2.5 below.
          q.rect = Rect(x + g.x0 * s, baseline - g.y1 * s, (g.x1 - g.x0) * s, (g.y1 - g.y0) * s);
          q.uvTopLeft = {g.u0, g.v0};
          q.uvBottomRight = {g.u1, g.v1};
          q.color = it.color;
          out.push_back(q);
          if (it.bold) {
            // At size 40 the second copy lies 1.4 pixels to the right; the advance stays the same.
            q.rect.x += it.size * BoldOffset;
            out.push_back(q);
          }
        }
      }
      x += it.width;
    }
    lineTop -= l.height;
  }
  return out;
}

}  // namespace eng
