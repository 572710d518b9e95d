/*
 * Stores an image as RGBA bytes and puts off decoding a file until its pixels are read. loadFile()
 * records the size and leaves the path in pending_; pixels() sees that path and calls decode(),
 * which fills pixels_. setPixels() supplies bytes directly and drops a waiting path.
 */
#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace eng {

const TypeInfo& Texture::staticType() {
  static const TypeInfo& t = describe<Texture>("Texture").base<Asset>().done();
  return t;
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In an image 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Checked before any member changes; a 2 by 2 image needs exactly 16 bytes.
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pending_.clear();
  ++revision_;
  return true;
}

bool Texture::loadFile(const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(file.string().c_str(), &w, &h, &channels)) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image error";
    return false;
  }
  width_ = w;
  height_ = h;
  pixels_.clear();
  pending_ = file;
  ++revision_;
  return true;
}

void Texture::decode() const {
  // The path is taken out first, so a broken file is tried and logged once, not on every pixels()
  // call.
  std::filesystem::path file = std::move(pending_);
  pending_.clear();
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (!data || w != width_ || h != height_) {
    const char* why = !data ? stbi_failure_reason() : "the image changed size since it was loaded";
    Log::error(file.string() + ": cannot decode the image: " + (why ? why : "unknown image error"));
    if (data) stbi_image_free(data);
    // Zeros at the recorded size keep the indexing in pixel() within the buffer.
    pixels_.assign(bytes, 0);
    return;
  }
  pixels_.assign(data, data + bytes);
  stbi_image_free(data);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  if (!t->setPixels(width, height, std::move(rgba))) return nullptr;
  return t;
}

}  // namespace eng
