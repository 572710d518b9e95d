#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

/// A picture for the user interface and for materials: a texture and the rectangle of it that is
/// shown. Image files load as sprites covering the whole image, so the same file serves as a
/// sprite and as a texture.
class Sprite : public Texture {
 public:
  ENG_REFLECTED();

  /// The shown part in pixels: x, y (from the top-left), width, height.
  Vec4 rect{0, 0, 0, 0};
  Vec2 size() const { return {rect.z, rect.w}; }

  /// Reads an image file as a sprite over the whole image; null with a logged message naming the
  /// file when it cannot be decoded.
  static std::shared_ptr<Sprite> load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace eng
