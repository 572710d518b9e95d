#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Type.h"

namespace eng {

const TypeInfo& Texture::staticType() {
  static const TypeInfo& t = describe<Texture>("Texture").base<Asset>().done();
  return t;
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++revision_;
  return true;
}

bool Texture::loadFile(const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image error";
    return false;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return setPixels(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  if (!t->setPixels(width, height, std::move(rgba))) return nullptr;
  return t;
}

}  // namespace eng
