#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

/// Glyphs of one TrueType font baked once into a single-channel texture, enough for the game's
/// texts: Latin-1 and a few symbols. Sizes other than the baked one scale the quads.
class GlFontAtlas {
 public:
  struct Glyph {
    /// The quad relative to the pen on the baseline, in pixels at the baked size, y down.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    /// Atlas coordinates 0..1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    /// Pen advance in pixels at the baked size.
    float advance = 0;
  };
  /// Pixel height the glyphs are baked at.
  static constexpr float BakedSize = 48;

  GlFontAtlas() = default;
  ~GlFontAtlas();
  GlFontAtlas(const GlFontAtlas&) = delete;
  GlFontAtlas& operator=(const GlFontAtlas&) = delete;

  /// Reads the font and bakes the atlas; false with the reason (naming the file) in `error`.
  bool load(const std::filesystem::path& file, std::string& error);
  bool loaded() const { return texture_ != 0; }
  /// The glyph of a code point; '?' for one the atlas lacks.
  const Glyph& glyph(uint32_t codepoint) const;
  bool has(uint32_t codepoint) const { return glyphs_.count(codepoint) > 0; }
  /// Extra advance between two neighbours, in pixels at the baked size.
  float kerning(uint32_t left, uint32_t right) const;
  /// Baseline to the top of the tallest glyph, and to the bottom of the lowest (negative), at the baked size.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  /// Baseline to baseline, at the baked size.
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  unsigned texture() const { return texture_; }

 private:
  std::vector<uint8_t> fontData_;
  std::vector<uint8_t> fontInfo_;  // stbtt_fontinfo, kept opaque here
  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph missing_;
  float scale_ = 1;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  unsigned texture_ = 0;
};

}  // namespace eng
