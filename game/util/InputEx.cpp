/*
 * Turns the pointer position into centred screen coordinates and measures movement against
 * lastPos, which all callers share: each GetDelta call uses up the movement so far.
 */
#include "game/util/InputEx.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

eng::Vec3 InputEx::GetMousePos() {
  const eng::Input& input = eng::world().input();
  const eng::Vec2& p = input.pointerPosition();
  const eng::Vec2& screen = input.screenSize();
  // The pointer has no depth; z stays 0.
  return {(p.x / screen.x - 0.5f) * 2.0f, (p.y / screen.y - 0.5f) * 2.0f, 0.0f};
}

void InputEx::ResetPos() { lastPos = GetMousePos(); }

eng::Vec3 InputEx::GetDelta() {
  eng::Vec3 now = GetMousePos();
  // A new press restarts the measurement, so the jump from the previous touch does not count as
  // movement.
  if (eng::world().input().pointerWentDown()) lastPos = now;
  eng::Vec3 delta = now - lastPos;
  lastPos = now;
  return delta;
}
