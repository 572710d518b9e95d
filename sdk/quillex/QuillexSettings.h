#pragma once
#include <functional>
#include <string>

#include "sdk/quillex/PlayingAd.h"

namespace quillex {

/// How the simulated network fills ad requests of one format.
struct AdFill {
  enum class Mode { Always, Never, EveryNth };
  Mode mode = Mode::Always;
  /// For EveryNth: the n-th, 2n-th, ... request is filled. Below 1 nothing is ever filled.
  int n = 1;

  /// Every request is filled.
  static AdFill always() { return {Mode::Always, 1}; }
  /// No request is ever filled (no network, no inventory).
  static AdFill never() { return {Mode::Never, 1}; }
  /// Only every n-th request is filled.
  static AdFill everyNth(int n) { return {Mode::EveryNth, n}; }
};

/// How a rewarded ad ends: watched to the end (reward earned) or closed early (no reward).
enum class RewardedOutcome { Watched, Skipped };

/// Tuning of the simulated ad network.
struct QuillexSettings {
  AdFill rewardedFill = AdFill::always();
  AdFill interstitialFill = AdFill::always();
  /// How long an ad stays on screen, in real seconds of the host's pump.
  double adDurationSeconds = 3.0;
  /// How rewarded ads end unless the hook decides.
  RewardedOutcome rewardedOutcome = RewardedOutcome::Watched;
  /// When set, decides each rewarded ad's outcome as the ad ends (overrides rewardedOutcome).
  std::function<RewardedOutcome(const PlayingAd&)> rewardedOutcomeHook;
  /// Deliver "closed" before "rewarded" for a watched rewarded ad, as some mediation networks do,
  /// so that callers can be tested against that order.
  bool closedBeforeRewarded = false;
  /// What a watched rewarded ad pays, as reported in VideoAdReward.
  std::string rewardName = "Reward";
  int rewardAmount = 1;
};

}  // namespace quillex
