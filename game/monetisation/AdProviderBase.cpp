/*
 * Answers each show request immediately by raising the matching event, provided the availability
 * query, which a derived class can override, says yes.
 */
#include "game/monetisation/AdProviderBase.h"

#include "engine/core/Type.h"

const eng::TypeInfo& AdProviderBase::staticType() {
  static const eng::TypeInfo& t = eng::describe<AdProviderBase>("AdProviderBase").base<eng::Component>().done();
  return t;
}

void AdProviderBase::Init() {}
void AdProviderBase::HideBanner() {}
void AdProviderBase::ShowBanner() {}

void AdProviderBase::ShowRewarded() {
  // Raised directly, so an override of OnRewardedShown is not called from here; ShowInterstitial
  // does go through OnInterstitialShown.
  if (IsRewardedAvailable()) RewardedVideoAdShownEvent.raise(true);
}

void AdProviderBase::ShowInterstitial() {
  if (IsInterstitialAvailable()) OnInterstitialShown();
}

bool AdProviderBase::IsRewardedAvailable() { return true; }
bool AdProviderBase::IsInterstitialAvailable() { return true; }
void AdProviderBase::OnRewardedShown(bool shown) { RewardedVideoAdShownEvent.raise(shown); }
void AdProviderBase::OnInterstitialShown() { InterstitialAdShownEvent.raise(); }
