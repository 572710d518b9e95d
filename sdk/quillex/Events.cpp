#include "sdk/quillex/Events.h"

namespace quillex {

// Function-local statics: handlers may be added from other static initialisers of the host.
Event<const VideoAdReward&>& Events::onRewardedVideoAdRewardedEvent() {
  static Event<const VideoAdReward&> e;
  return e;
}

Event<const std::string&>& Events::onRewardedVideoAdClosedEvent() {
  static Event<const std::string&> e;
  return e;
}

Event<>& Events::onInterstitialAdClosedEvent() {
  static Event<> e;
  return e;
}

void Events::clear() {
  onRewardedVideoAdRewardedEvent().clear();
  onRewardedVideoAdClosedEvent().clear();
  onInterstitialAdClosedEvent().clear();
}

}  // namespace quillex
