/*
 * Puts the clocks back to their starting values, keeping the target frame rate.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::reset() {
  gameTime_ = 0;
  realTime_ = 0;
  frameTime_ = 0;
  realFrameTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  physicsStep_ = 0.02f;
}

}  // namespace eng
