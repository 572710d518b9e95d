#pragma once
#include <cstdint>
#include <unordered_map>

namespace eng {

class Texture;

/// Textures uploaded to the GPU, uploaded again when their revision changes.
class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// The GL texture of an image, or the 1×1 white one for none (or an empty image).
  unsigned get(const Texture* texture, int64_t frame);
  unsigned white() const { return white_; }
  /// Frees textures not used for a while.
  void evictOlderThan(int64_t frame);

 private:
  struct Entry {
    unsigned id = 0;
    uint64_t revision = 0;
    const void* pixels = nullptr;
    int64_t lastUsed = 0;
  };
  std::unordered_map<const Texture*, Entry> entries_;
  unsigned white_ = 0;
};

}  // namespace eng
