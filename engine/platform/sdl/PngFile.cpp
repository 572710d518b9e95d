#include "engine/platform/sdl/PngFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

// The one definition of the writer in the program; the reader lives in the render module.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace eng {

bool writePngFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
  if (width <= 0 || height <= 0 || !rgba) {
    error = "no pixels to write";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
    error = errno ? std::strerror(errno) : "the PNG encoder failed";
    return false;
  }
  return true;
}

}  // namespace eng
