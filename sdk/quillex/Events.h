#pragma once
#include <string>

#include "sdk/quillex/Event.h"
#include "sdk/quillex/VideoAdReward.h"

namespace quillex {

/// The SDK's static event hub. Every event is raised on the host's main thread, from inside
/// `Quillex::pump`, never from inside a show call.
class Events {
 public:
  /// A rewarded ad was watched to the end and its reward is earned.
  static Event<const VideoAdReward&>& onRewardedVideoAdRewardedEvent();
  /// A rewarded ad left the screen, watched or not; the argument is the placement name.
  static Event<const std::string&>& onRewardedVideoAdClosedEvent();
  /// An interstitial left the screen.
  static Event<>& onInterstitialAdClosedEvent();
  /// Removes every handler of every event (tests, or a host that tears its ad layer down).
  static void clear();
};

}  // namespace quillex
