/*
 * Hands each show and availability call to the bridge unchanged, so the answers, and the fill
 * request a question may count, are the bridge's own.
 */
#include "sdk/quillex/Quillex.h"

namespace quillex {

// Built on the first call and kept until the process ends.
Quillex& Quillex::Instance() {
  static Quillex instance;
  return instance;
}

bool Quillex::ShowRewardedVideoAd(const std::optional<std::string>& placementId) { return bridge_.showRewarded(placementId); }

bool Quillex::ShowInsterstitial(const std::optional<std::string>& placementId) { return bridge_.showInterstitial(placementId); }

bool Quillex::IsRewardedVideoAdAvailable(const std::optional<std::string>& placementId) {
  return bridge_.IsRewardedVideoAdAvailable(placementId);
}

bool Quillex::IsInterstitialAvailable(const std::optional<std::string>& placementId) {
  return bridge_.IsInterstitialAvailable(placementId);
}

}  // namespace quillex
