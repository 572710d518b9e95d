#pragma once
#include <cstdint>
#include <string>

namespace eng {

/// Writes 8-bit RGBA pixels, rows from the top, as a PNG; false with the reason in `error`.
bool writePngFile(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

}  // namespace eng
