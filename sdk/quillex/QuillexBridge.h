#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "sdk/quillex/PlayingAd.h"
#include "sdk/quillex/QuillexSettings.h"

namespace quillex {

/// The simulated native side of the SDK: decides fill, answers availability, plays one ad at a
/// time and raises the ad events when an ad ends. Main thread only.
///
/// A "request" is a fill attempt. It is made by an availability question or a show call while no
/// ad of that format is loaded; a filled request loads an ad, which stays available (further
/// questions make no new request) until a show call plays it. So with AdFill::everyNth(3) the
/// answers go false, false, true, true, ... and after the ad is shown false, false, true again.
/// While any ad is on screen both formats answer unavailable and show calls are refused, without
/// counting a request.
class QuillexBridge {
 public:
  explicit QuillexBridge(QuillexSettings settings = {});

  /// Replaces the settings; starts fill counting afresh and unloads loaded ads. An ad on screen
  /// plays on with the duration it started with.
  void configure(QuillexSettings settings);
  /// The settings in force.
  const QuillexSettings& settings() const { return settings_; }
  /// Back to default settings, forgetting the ad on screen without raising its events.
  void reset();

  /// Whether a rewarded ad could be shown now.
  bool IsRewardedVideoAdAvailable(const std::optional<std::string>& placementId = std::nullopt);
  /// Whether an interstitial could be shown now.
  bool IsInterstitialAvailable(const std::optional<std::string>& placementId = std::nullopt);

  /// Starts a rewarded ad; false (and no event ever) when none is available or one is on screen.
  bool showRewarded(const std::optional<std::string>& placementId);
  /// Starts an interstitial; false (and no event ever) when none is available or one is on screen.
  bool showInterstitial(const std::optional<std::string>& placementId);

  /// Advances the ad on screen by real seconds and raises its events when it ends. The only place
  /// where events are raised; a nested call from inside an event handler does nothing.
  void pump(double realSecondsElapsed);

  /// Whether an ad is on screen.
  bool isShowing() const { return playing_.has_value(); }
  /// The ad on screen, if any.
  const std::optional<PlayingAd>& showing() const { return playing_; }

  /// Placement names reported when the caller passes none.
  static constexpr const char* DefaultRewardedPlacement = "DefaultRewardedVideo";
  static constexpr const char* DefaultInterstitialPlacement = "DefaultInterstitial";

 private:
  struct Slot {
    std::uint64_t requests = 0;
    bool loaded = false;
  };

  bool available(Slot& slot, const AdFill& fill);
  bool start(AdKind kind, Slot& slot, const AdFill& fill, const std::optional<std::string>& placementId);
  void finish(const PlayingAd& ad);

  QuillexSettings settings_;
  Slot rewarded_;
  Slot interstitial_;
  std::optional<PlayingAd> playing_;
  std::uint64_t adsShown_ = 0;
  bool pumping_ = false;
};

}  // namespace quillex
