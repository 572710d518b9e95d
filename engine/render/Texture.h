#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace eng {

/// An image kept on the CPU as 8-bit RGBA, rows from the top; the backend uploads it and uploads
/// it again when `revision` changes.
class Texture : public Asset {
 public:
  static const TypeInfo& staticType();
  const TypeInfo& type() const override { return staticType(); }

  int width() const { return width_; }
  int height() const { return height_; }
  /// width × height × 4 bytes.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// The pixel at column x, row y (row 0 at the top).
  Color pixel(int x, int y) const;
  /// Replaces the image; false (and nothing changed) when the size does not match the bytes.
  bool setPixels(int width, int height, std::vector<uint8_t> rgba);
  /// Counts every change of the image.
  uint64_t revision() const { return revision_; }

  /// Decodes an image file (PNG), whatever its channels, into RGBA; false with the reason.
  bool loadFile(const std::filesystem::path& file, std::string* error);
  /// A texture made in code.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 0;
};

}  // namespace eng
