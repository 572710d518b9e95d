#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/Math.h"

namespace eng {

/// This frame's input: the primary pointer (mouse button or first touch) and keys by name
/// ("W", "Space", "Escape"...). A platform backend or a test script fills it before each frame.
class Input {
 public:
  /// Screen pixels; y grows upward from the bottom-left corner.
  const Vec2& pointerPosition() const { return position_; }
  bool pointerHeld() const { return held_; }
  /// The button went down in this frame.
  bool pointerWentDown() const { return wentDown_; }
  /// The button went up in this frame.
  bool pointerWentUp() const { return wentUp_; }
  /// The pointer's last release in this frame was not the player's: the system took the touch
  /// (a gesture of its own, a call coming in). Nothing should count it as a tap.
  bool pointerCancelled() const { return cancelled_; }
  bool keyWentDown(std::string_view name) const { return keysDown_.count(std::string(name)) > 0; }
  bool keyHeld(std::string_view name) const { return keysHeld_.count(std::string(name)) > 0; }
  /// Whether the name is one of the keys this engine knows.
  static bool isKeyName(std::string_view name);
  /// Screen size in pixels.
  const Vec2& screenSize() const { return screen_; }
  void setScreenSize(const Vec2& size) { screen_ = size; }

  // Feeding, by the backend or a test.
  /// Starts a new frame: the went-down/up flags of the last one clear.
  void beginFrame();
  void setPointer(bool held, const Vec2& position);
  /// Releases a held pointer on the system's behalf (see pointerCancelled()).
  void cancelPointer(const Vec2& position);
  void movePointer(const Vec2& position) { position_ = position; }
  void pressKey(std::string_view name);
  void releaseKey(std::string_view name);

 private:
  Vec2 position_{0, 0};
  Vec2 screen_{1080, 1920};
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
  bool cancelled_ = false;
  std::unordered_set<std::string> keysDown_;
  std::unordered_set<std::string> keysHeld_;
};

}  // namespace eng
