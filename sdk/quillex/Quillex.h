#pragma once
#include <optional>
#include <string>

#include "sdk/quillex/QuillexBridge.h"

namespace quillex {

/// The publisher SDK's facade: shows rewarded and interstitial ads and answers availability
/// through its bridge; results arrive later through `Events`, from inside `pump`.
///
/// A show call that returns false raises no event, now or later. A caller waiting for an event
/// must therefore ask availability right before showing, and must finish its own request when
/// the show call still returns false (an interstitial request that nobody finishes would wait
/// forever). Main thread only; the host calls `pump` once per frame.
class Quillex {
 public:
  /// The process-wide SDK object the game talks to.
  static Quillex& Instance();

  Quillex() = default;
  Quillex(const Quillex&) = delete;
  Quillex& operator=(const Quillex&) = delete;

  /// Starts a rewarded ad; true when it is now on screen.
  bool ShowRewardedVideoAd(const std::optional<std::string>& placementId = std::nullopt);
  /// Starts an interstitial; true when it is now on screen.
  bool ShowInsterstitial(const std::optional<std::string>& placementId = std::nullopt);
  /// Whether a rewarded ad could be shown now, as the bridge answers it.
  bool IsRewardedVideoAdAvailable(const std::optional<std::string>& placementId = std::nullopt);
  /// Whether an interstitial could be shown now, as the bridge answers it.
  bool IsInterstitialAvailable(const std::optional<std::string>& placementId = std::nullopt);

  /// Lets real time pass for the ad on screen; delivers the ad events when it ends.
  void pump(double realSecondsElapsed) { bridge_.pump(realSecondsElapsed); }
  /// Whether an ad covers the screen (the host draws its placeholder and pauses input).
  bool isShowing() const { return bridge_.isShowing(); }
  /// The ad on screen, if any.
  const std::optional<PlayingAd>& showing() const { return bridge_.showing(); }

  /// The bridge, which holds the simulated network's settings.
  QuillexBridge& bridge() { return bridge_; }
  const QuillexBridge& bridge() const { return bridge_; }

 private:
  QuillexBridge bridge_;
};

}  // namespace quillex
