/*
 * Turns pointer and key calls into the edges a frame asks about. setPointer and pressKey compare
 * each call with the held state to spot a change, and beginFrame clears those edges while held
 * state carries over. It must therefore run before the frame's input is fed, or the new edges are
 * lost.
 */
#include "engine/input/Input.h"

#include <array>

namespace eng {

bool Input::isKeyName(std::string_view name) {
  static const std::array<std::string_view, 16> named = {
      "Space", "Escape", "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down", "F1", "F2", "F3", "F4", "F5", "F6", "BackQuote"};
  if (name.size() == 1) {
    char c = name[0];
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }
  for (auto n : named)
    if (n == name) return true;
  return false;
}

void Input::beginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  cancelled_ = false;
  keysDown_.clear();
}

void Input::setPointer(bool held, const Vec2& position) {
  if (held && !held_) wentDown_ = true;
  if (!held && held_) {
    wentUp_ = true;
    // A genuine release later in the same frame overrides an earlier cancelled one.
    cancelled_ = false;
  }
  held_ = held;
  position_ = position;
}

void Input::cancelPointer(const Vec2& position) {
  const bool wasHeld = held_;
  setPointer(false, position);
  // Set after setPointer, which clears the flag on release.
  if (wasHeld) cancelled_ = true;
}

void Input::pressKey(std::string_view name) {
  std::string k(name);
  // A repeated press of a key already held is not a new press.
  if (!keysHeld_.count(k)) keysDown_.insert(k);
  keysHeld_.insert(k);
}

void Input::releaseKey(std::string_view name) { keysHeld_.erase(std::string(name)); }

}  // namespace eng
