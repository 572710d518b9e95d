#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

bool HeadlessPlatform::pumpEvents(World& world) {
  // The program driving the run (or a test) feeds the pointer after this; only the per-frame edges are cleared here.
  world.input().beginFrame();
  if (wantFocus_ != focused_) {
    focused_ = wantFocus_;
    world.notifyFocus(focused_);
  }
  return true;
}

}  // namespace eng
