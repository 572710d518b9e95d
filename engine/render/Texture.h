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
/// it again when `revision` changes. An image file is decoded when its pixels are first asked for
/// (its first draw), so a run that never draws never pays for decoding.
class Texture : public Asset {
 public:
  ENG_REFLECTED();

  int width() const { return width_; }
  int height() const { return height_; }
  /// width × height × 4 bytes.
  const std::vector<uint8_t>& pixels() const {
    if (!pending_.empty()) decode();
    return pixels_;
  }
  /// False while an image file waits to be decoded.
  bool decoded() const { return pending_.empty(); }
  /// The pixel at column x, row y (row 0 at the top).
  Color pixel(int x, int y) const;
  /// Replaces the image; false (and nothing changed) when the size does not match the bytes.
  bool setPixels(int width, int height, std::vector<uint8_t> rgba);
  /// Counts every change of the image.
  uint64_t revision() const { return revision_; }

  /// Reads an image file's (PNG) size now and decodes it, whatever its channels, into RGBA on
  /// first use; false with the reason when the file is not an image. A file damaged past its
  /// header is reported, naming the file, when it is decoded, and shows transparent.
  bool loadFile(const std::filesystem::path& file, std::string* error);
  /// A texture made in code.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);

 private:
  int width_ = 0;
  int height_ = 0;
  void decode() const;
  mutable std::vector<uint8_t> pixels_;
  mutable std::filesystem::path pending_;
  uint64_t revision_ = 0;
};

}  // namespace eng
