#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "support/EngineFixture.h"

namespace test {

/// A small off-screen window with the GL backend drawing the world's render state; frames are
/// drawn, presented and read back as pixels.
class GlFixture : public EngineFixture {
 protected:
  static constexpr int Width = 180;
  static constexpr int Height = 320;

  struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    /// The pixel at x from the left, y from the bottom (the engine's screen convention).
    const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(height - 1 - y) * width + x) * 4; }
    /// Pixels inside the box whose colour is within `tolerance` of (r, g, b) on every channel.
    int count(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 40) const;
  };

  void SetUp() override;
  void TearDown() override;
  /// Pumps, runs one frame through the render system, presents.
  void drawFrame();
  /// The last presented frame.
  Picture capture();

  std::unique_ptr<eng::SdlPlatform> platform_;
  eng::GlRenderBackend* backend_ = nullptr;
};

}  // namespace test
