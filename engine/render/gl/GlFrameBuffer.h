#pragma once
#include <cstdint>
#include <vector>

namespace eng {

/// An off-screen colour + depth target. The window draws each frame into one so that the last
/// frame can still be read back after it was presented (screenshots), which a swapped back
/// buffer does not allow.
class GlFrameBuffer {
 public:
  GlFrameBuffer() = default;
  ~GlFrameBuffer();
  GlFrameBuffer(const GlFrameBuffer&) = delete;
  GlFrameBuffer& operator=(const GlFrameBuffer&) = delete;

  /// Makes (or remakes) the target at this size in pixels; false when the driver refuses it.
  bool resize(int width, int height);
  /// Binds it for drawing, with the viewport over all of it.
  void bind() const;
  /// Copies it at its own size onto the window's own frame buffer with its lower-left corner at
  /// (left, bottom); the rest of the window is cleared to black.
  void blitToWindow(int windowWidth, int windowHeight, int left = 0, int bottom = 0) const;
  /// The pixels as RGBA rows from the top.
  std::vector<uint8_t> readPixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  unsigned id() const { return fbo_; }

 private:
  void release();
  unsigned fbo_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
