/*
 * Simulates ad fill and playback: a question or show call may load a format's slot, a successful
 * show call empties that slot and puts an ad on screen, and pump adds time until the ad ends and
 * its events go out. The single ad on screen blocks both formats, while each format counts its own
 * requests.
 */
#include "sdk/quillex/QuillexBridge.h"

#include <cmath>
#include <utility>

#include "sdk/quillex/Events.h"

namespace quillex {
namespace {
// Frame times summed over a few hundred frames drift by far less than this; without it a 3 s ad
// pumped at 1/60 s would end one frame late.
constexpr double EndTolerance = 1e-9;

// Turns NaN, infinity and negative values into 0, so elapsed time never runs backwards and an ad
// with a bad duration ends at the next pump.
double sanitisedSeconds(double s) { return std::isfinite(s) && s > 0 ? s : 0.0; }
}  // namespace

QuillexBridge::QuillexBridge(QuillexSettings settings) { configure(std::move(settings)); }

void QuillexBridge::configure(QuillexSettings settings) {
  settings_ = std::move(settings);
  rewarded_ = {};
  interstitial_ = {};
}

void QuillexBridge::reset() {
  configure({});
  playing_.reset();
  adsShown_ = 0;
}

bool QuillexBridge::available(Slot& slot, const AdFill& fill) {
  if (playing_) return false;
  if (slot.loaded) return true;
  ++slot.requests;
  switch (fill.mode) {
    case AdFill::Mode::Always: slot.loaded = true; break;
    case AdFill::Mode::Never: break;
    // The n >= 1 test comes first: it keeps 0 away from the modulo and a negative n from being
    // cast to a huge divisor.
    case AdFill::Mode::EveryNth: slot.loaded = fill.n >= 1 && slot.requests % static_cast<std::uint64_t>(fill.n) == 0; break;
  }
  return slot.loaded;
}

bool QuillexBridge::IsRewardedVideoAdAvailable(const std::optional<std::string>&) {
  return available(rewarded_, settings_.rewardedFill);
}

bool QuillexBridge::IsInterstitialAvailable(const std::optional<std::string>&) {
  return available(interstitial_, settings_.interstitialFill);
}

// Because it goes through available, a show call with nothing loaded makes a request of its own,
// while one that follows a true answer uses up that ad.
bool QuillexBridge::start(AdKind kind, Slot& slot, const AdFill& fill, const std::optional<std::string>& placementId) {
  if (!available(slot, fill)) return false;
  slot.loaded = false;
  PlayingAd ad;
  ad.kind = kind;
  ad.placementName = placementId.value_or(kind == AdKind::Rewarded ? DefaultRewardedPlacement : DefaultInterstitialPlacement);
  ad.durationSeconds = sanitisedSeconds(settings_.adDurationSeconds);
  ad.number = ++adsShown_;
  playing_ = std::move(ad);
  return true;
}

bool QuillexBridge::showRewarded(const std::optional<std::string>& placementId) {
  return start(AdKind::Rewarded, rewarded_, settings_.rewardedFill, placementId);
}

bool QuillexBridge::showInterstitial(const std::optional<std::string>& placementId) {
  return start(AdKind::Interstitial, interstitial_, settings_.interstitialFill, placementId);
}

void QuillexBridge::pump(double realSecondsElapsed) {
  if (pumping_ || !playing_) return;
  playing_->elapsedSeconds += sanitisedSeconds(realSecondsElapsed);
  // For a 3 s ad, 2.9999999999 s elapsed is enough, since the tolerance lifts the sum past 3.
  if (playing_->elapsedSeconds + EndTolerance < playing_->durationSeconds) return;
  // The ad leaves the screen before its events go out, so handlers see a free screen and may
  // start the next ad at once; that one ends in a later pump.
  PlayingAd ended = std::move(*playing_);
  playing_.reset();
  // A handler may already have started the next ad, so an empty playing_ cannot be what stops a
  // nested pump; this flag does.
  pumping_ = true;
  finish(ended);
  pumping_ = false;
}

void QuillexBridge::finish(const PlayingAd& ad) {
  if (ad.kind == AdKind::Interstitial) {
    Events::onInterstitialAdClosedEvent().raise();
    return;
  }
  RewardedOutcome outcome = settings_.rewardedOutcomeHook ? settings_.rewardedOutcomeHook(ad) : settings_.rewardedOutcome;
  if (outcome == RewardedOutcome::Skipped) {
    Events::onRewardedVideoAdClosedEvent().raise(ad.placementName);
    return;
  }
  // The reward is copied before either event goes out, so a handler that calls configure does not
  // change what this ad pays.
  VideoAdReward reward{settings_.rewardName, settings_.rewardAmount, ad.placementName};
  if (settings_.closedBeforeRewarded) {
    Events::onRewardedVideoAdClosedEvent().raise(ad.placementName);
    Events::onRewardedVideoAdRewardedEvent().raise(reward);
  } else {
    Events::onRewardedVideoAdRewardedEvent().raise(reward);
    Events::onRewardedVideoAdClosedEvent().raise(ad.placementName);
  }
}

}  // namespace quillex
