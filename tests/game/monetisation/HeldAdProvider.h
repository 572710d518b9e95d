#pragma once
#include <gtest/gtest.h>

#include "engine/core/Type.h"
#include "game/monetisation/AdProviderBase.h"

namespace test {

/// Holds each rewarded request until the test answers it; availability is the test's to set.
class HeldAdProvider : public AdProviderBase {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<HeldAdProvider>("HeldAdProvider").base<AdProviderBase>().done();
    return t;
  }

  void ShowRewarded() override { ++pending; }
  bool IsRewardedAvailable() override { return available; }
  /// Unless the test offers them, no interstitial ever plays, so next-level requests finish at once.
  bool IsInterstitialAvailable() override { return interstitialAvailable; }
  void ShowInterstitial() override { ++pendingInterstitials; }
  /// Ends the oldest held ad.
  void answer(bool shown) {
    ASSERT_GT(pending, 0) << "no rewarded ad is playing";
    --pending;
    OnRewardedShown(shown);
  }
  /// Ends the held interstitial.
  void finishInterstitial() {
    ASSERT_GT(pendingInterstitials, 0) << "no interstitial is playing";
    --pendingInterstitials;
    OnInterstitialShown();
  }

  bool available = true;
  int pending = 0;
  bool interstitialAvailable = false;
  int pendingInterstitials = 0;
};

}  // namespace test
