#include "engine/render/gl/GlFontAtlas.h"

#include "engine/render/gl/GlApi.h"

#include <fstream>
#include <iterator>

// The one definition of the font rasteriser in the program.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {

namespace {

// A run of `count` consecutive code points: {0x2190, 4} covers 0x2190 to 0x2193.
struct Range {
  uint32_t first;
  int count;
};
// Latin-1 covers the game's languages; the symbols are the ones its texts use (bullets, arrows,
// stars, ticks, the ellipsis and currency).
constexpr Range Ranges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 3}, {0x201C, 3}, {0x2022, 1},
                            {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}, {0x2605, 2}, {0x2713, 2}, {0x2764, 1}};
// Tried in this order, so the larger atlas is used only when packing into the smaller one fails.
constexpr int AtlasSizes[] = {1024, 2048};

uint32_t bigEndian(const std::vector<unsigned char>& data, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | data[at + size_t(i)];
  return v;
}

/// The rasteriser trusts every table offset it reads: a file cut short (a copy or a download that
/// stopped) sends it past the end of the data. Every table the header lists must lie inside it.
bool tablesInside(const std::vector<unsigned char>& data, size_t header) {
  if (header + 12 > data.size()) return false;
  const size_t tables = bigEndian(data, header + 4, 2);
  if (header + 12 + tables * 16 > data.size()) return false;
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = header + 12 + i * 16;
    const uint64_t start = bigEndian(data, record + 8, 4), length = bigEndian(data, record + 12, 4);
    if (start + length > data.size()) return false;
  }
  return true;
}

}  // namespace

GlFontAtlas::~GlFontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlFontAtlas::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "font " + file.string() + ": cannot be read";
    return false;
  }
  fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fontInfo_.assign(sizeof(stbtt_fontinfo), 0);
  auto* info = reinterpret_cast<stbtt_fontinfo*>(fontInfo_.data());
  // The font's header is read before anything checks it: a file shorter than that (an empty one
  // has no data at all) is refused first.
  if (fontData_.size() < 12) {
    error = "font " + file.string() + ": not a TrueType font (" + std::to_string(fontData_.size()) + " bytes)";
    return false;
  }
  int offset = stbtt_GetFontOffsetForIndex(fontData_.data(), 0);
  if (offset < 0 || !tablesInside(fontData_, size_t(offset)) || !stbtt_InitFont(info, fontData_.data(), offset)) {
    error = "font " + file.string() + ": not a TrueType font";
    return false;
  }
  scale_ = stbtt_ScaleForPixelHeight(info, BakedSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
  ascent_ = asc * scale_;
  descent_ = desc * scale_;
  lineGap_ = gap * scale_;

  std::vector<stbtt_packedchar> packed;
  std::vector<stbtt_pack_range> ranges;
  size_t total = 0;
  for (const Range& r : Ranges) total += size_t(r.count);
  for (int size : AtlasSizes) {
    std::vector<uint8_t> pixels(size_t(size) * size, 0);
    packed.assign(total, {});
    ranges.clear();
    size_t at = 0;
    for (const Range& r : Ranges) {
      stbtt_pack_range pr{};
      pr.font_size = BakedSize;
      pr.first_unicode_codepoint_in_range = int(r.first);
      pr.num_chars = r.count;
      pr.chardata_for_range = packed.data() + at;
      ranges.push_back(pr);
      at += size_t(r.count);
    }
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), size, size, 0, 1, nullptr)) continue;
    // Two-by-two oversampling keeps glyphs smooth when the text is drawn smaller than baked.
    stbtt_PackSetOversampling(&pc, 2, 2);
    int ok = stbtt_PackFontRanges(&pc, fontData_.data(), 0, ranges.data(), int(ranges.size()));
    stbtt_PackEnd(&pc);
    if (!ok) continue;

    glyphs_.clear();
    at = 0;
    for (const Range& r : Ranges) {
      for (int i = 0; i < r.count; ++i, ++at) {
        uint32_t cp = r.first + uint32_t(i);
        const stbtt_packedchar& c = packed[at];
        // A code point the font lacks packs as an empty box with no advance; leave it out so it
        // falls back to '?'.
        if (cp != ' ' && stbtt_FindGlyphIndex(info, int(cp)) == 0) continue;
        Glyph g;
        g.x0 = c.xoff, g.y0 = c.yoff, g.x1 = c.xoff2, g.y1 = c.yoff2;
        g.u0 = c.x0 / float(size), g.v0 = c.y0 / float(size), g.u1 = c.x1 / float(size), g.v1 = c.y1 / float(size);
        g.advance = c.xadvance;
        glyphs_[cp] = g;
      }
    }
    missing_ = glyphs_.count('?') ? glyphs_['?'] : Glyph{};
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
  }
  error = "font " + file.string() + ": its glyphs do not fit a 2048-pixel atlas";
  return false;
}

const GlFontAtlas::Glyph& GlFontAtlas::glyph(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it != glyphs_.end() ? it->second : missing_;
}

float GlFontAtlas::kerning(uint32_t left, uint32_t right) const {
  if (fontInfo_.empty()) return 0;
  auto* info = reinterpret_cast<const stbtt_fontinfo*>(fontInfo_.data());
  // The kerning table is in font units, hence the scale to baked pixels.
  return stbtt_GetCodepointKernAdvance(info, int(left), int(right)) * scale_;
}

}  // namespace eng
