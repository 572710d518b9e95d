#pragma once
#include "engine/haptics/Haptics.h"

namespace eng {

/// Haptics through the browser's vibration call. Browsers without one (desktop ones, iOS) feel
/// nothing; the pattern is still recorded and logged as the base class does.
class WebHaptics : public Haptics {
 public:
  void play(int pattern) override;
  /// The on/off milliseconds a pattern number vibrates; selection ticks are shortest, a failure
  /// is three pulses. An unknown number gives one short pulse.
  static const std::vector<int>& pulses(int pattern);
};

}  // namespace eng
