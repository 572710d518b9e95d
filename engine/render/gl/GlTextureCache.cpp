/*
 * Maps images to GL textures, keyed by the image's address. A lookup creates or refreshes the
 * texture when needed and stamps it with the caller's frame number, which eviction later compares
 * against. Construction, lookups, eviction and destruction all issue GL calls, so the context must
 * be current for each.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/gl/GlApi.h"

#include "engine/render/Texture.h"

namespace eng {

namespace {

void upload(unsigned id, int w, int h, const void* rgba) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  // Minifying reads the mipmaps, so they are generated again with every upload.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlTextureCache::GlTextureCache() {
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  upload(white_, 1, 1, px);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [t, e] : entries_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::get(const Texture* texture, int64_t frame) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
  Entry& e = entries_[texture];
  if (!e.id) glGenTextures(1, &e.id);
  // The pixel address is compared too, which catches replaced storage under an unchanged revision
  // and makes a new entry with pixels upload even at revision 0.
  if (e.revision != texture->revision() || e.pixels != texture->pixels().data()) {
    upload(e.id, texture->width(), texture->height(), texture->pixels().data());
    e.revision = texture->revision();
    e.pixels = texture->pixels().data();
  }
  e.lastUsed = frame;
  return e.id;
}

void GlTextureCache::evictOlderThan(int64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry stamped with exactly this frame stays. An evicted image is uploaded afresh by its
    // next lookup, so ids must not be kept across an eviction.
    if (it->second.lastUsed < frame) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
