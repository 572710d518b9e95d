#pragma once
#include <string>

namespace eng {

class World;

/// What runs the frames: a window with real input and drawing, or nothing at all (headless).
class Platform {
 public:
  virtual ~Platform() = default;
  /// Reads this frame's input and window events into the world; false once the user quits, after
  /// telling the world's components (World::notifyQuit).
  virtual bool pumpEvents(World& world) = 0;
  /// Shows the drawn frame.
  virtual void present(World& world) {}
  /// Seconds of game time the next frame should take.
  virtual float nextFrameSeconds() = 0;
  /// Real seconds the last frame took (the same as the frame time headless).
  virtual float realFrameSeconds() = 0;
  /// Writes a PNG of the last drawn frame; false when there is nothing to capture.
  virtual bool screenshot(const std::string& path) { return false; }
  virtual bool hasWindow() const { return false; }
};

}  // namespace eng
