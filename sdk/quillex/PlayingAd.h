#pragma once
#include <cstdint>
#include <string>

namespace quillex {

/// The two full-screen formats the simulated network plays.
enum class AdKind { Rewarded, Interstitial };

/// The ad that is on screen right now, so that the host can draw its full-screen placeholder.
struct PlayingAd {
  AdKind kind = AdKind::Rewarded;
  std::string placementName;
  double durationSeconds = 0;
  double elapsedSeconds = 0;
  /// Counts the ads shown since start (1 for the first), whatever their kind.
  std::uint64_t number = 0;

  /// Seconds until the ad ends, never negative.
  double remainingSeconds() const {
    double r = durationSeconds - elapsedSeconds;
    return r > 0 ? r : 0;
  }
};

}  // namespace quillex
