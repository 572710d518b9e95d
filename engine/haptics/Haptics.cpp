#include "engine/haptics/Haptics.h"

#include "engine/core/Log.h"

namespace eng {

void Haptics::prepare() { prepared_ = true; }

void Haptics::play(int pattern) {
  // Kept short: a long run would otherwise hold every pulse since it started.
  if (played_.size() > 4096) played_.erase(played_.begin(), played_.begin() + 2048);
  played_.push_back(pattern);
  if (log_) Log::debug("haptic pattern " + std::to_string(pattern));
}

}  // namespace eng
