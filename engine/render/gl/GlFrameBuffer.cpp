/*
 * Owns a framebuffer object with a colour texture and a depth-stencil buffer, and copies its
 * picture to the window or into memory. resize() has to succeed first; after that bind() directs
 * drawing here, and blitToWindow() or readPixels() fetch the result. A zero fbo_ means there is no
 * target. The GL work, including the destructor's, needs the context current.
 */
#include "engine/render/gl/GlFrameBuffer.h"

#include "engine/render/gl/GlApi.h"

#include <cstring>

namespace eng {

GlFrameBuffer::~GlFrameBuffer() { release(); }

void GlFrameBuffer::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a repeated release do nothing and stop resize() from taking its early
  // return.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlFrameBuffer::resize(int width, int height) {
  // An unchanged size keeps the target and its contents, so repeated calls cost nothing.
  if (width == width_ && height == height_ && fbo_) return true;
  release();
  // A zero or negative size has already freed the old target and leaves none in its place.
  if (width <= 0 || height <= 0) return false;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    release();
    return false;
  }
  // The size is recorded only for a complete target; after a failure it stays 0 by 0.
  width_ = width;
  height_ = height;
  return true;
}

void GlFrameBuffer::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void GlFrameBuffer::blitToWindow(int windowWidth, int windowHeight, int left, int bottom) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Clearing is needed only where the copy leaves window pixels uncovered: an 800 by 600 target at
  // (0, 0) fills an 800 by 600 window but leaves 200 columns of a 1000 by 600 one.
  if (left != 0 || bottom != 0 || width_ != windowWidth || height_ != windowHeight) {
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, width_, height_, left, bottom, left + width_, bottom + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> GlFrameBuffer::readPixels() const {
  std::vector<uint8_t> pixels(size_t(width_) * height_ * 4);
  if (pixels.empty()) return pixels;
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Puts back the caller's read binding, so a capture does not redirect its later reads.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
  // GL rows start at the bottom; image files start at the top.
  size_t row = size_t(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps each row with its mirror and leaves the middle row of an odd height in place: with 5
  // rows, 0 swaps with 4 and 1 with 3.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = pixels.data() + row * y;
    uint8_t* b = pixels.data() + row * (height_ - 1 - y);
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return pixels;
}

}  // namespace eng
