/*
 * Passes ad requests on to Rewarded and tells the analytics hub about them. A rewarded request
 * stores its reason and level, which are reported only once RewardedShownEvent says true; an
 * interstitial is reported as it is requested. The lookups in onCreated may each come back empty:
 * the level then counts as 0, and calls to a missing hub or ad service are skipped.
 */
#include "game/monetisation/HyperRewarded.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/Rewarded.h"

const eng::TypeInfo& HyperRewarded::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperRewarded>("HyperRewarded")
                                      .base<eng::Component>()
                                      .hidden<&HyperRewarded::gameModel>()
                                      .hidden<&HyperRewarded::rewarded>()
                                      .hidden<&HyperRewarded::lastReason>()
                                      .hidden<&HyperRewarded::lastLevel>()
                                      .hidden<&HyperRewarded::analytics>()
                                      .done();
  return t;
}

void HyperRewarded::onCreated() {
  eng::World& w = eng::world();
  if (GameController* controller = w.find<GameController>()) gameModel = controller->GameModel();
  rewarded = w.find<::Rewarded>();
  analytics = w.find<::Analytics>();
  if (!gameModel) eng::Log::errorf("HyperRewarded on '{}': no game controller with a game model; levels report as 0", object().name());
  if (!analytics) eng::Log::errorf("HyperRewarded on '{}': no Analytics in the loaded scenes; ads are not reported", object().name());
  if (::Rewarded* r = rewarded.get()) {
    r->RewardedShownEvent.subscribe(this, &HyperRewarded::RewardedOnRewardedShownEvent);
  } else {
    eng::Log::errorf("HyperRewarded on '{}': no Rewarded in the loaded scenes; no ads will be shown", object().name());
  }
}

void HyperRewarded::onDestroyed() {
  if (::Rewarded* r = rewarded.get()) r->RewardedShownEvent.unsubscribe(this, &HyperRewarded::RewardedOnRewardedShownEvent);
}

void HyperRewarded::ShowRewarded(const std::string& reason) {
  ::Rewarded* r = rewarded.get();
  // Leaving before the fields are written keeps the reason and level of an earlier ad intact.
  if (!r || !r->IsRewardedAvailable()) return;
  lastReason = reason;
  // Taken now rather than at the reward, so the report names the level at which the ad was asked
  // for.
  lastLevel = gameModel ? gameModel->Level : 0;
  r->ShowRewarded();
}

void HyperRewarded::ShowInterstitial() {
  // Reported first, because Rewarded can raise InterstitialShownEvent before its call returns.
  if (::Analytics* a = analytics.get()) a->InterstitialShowSucceeded(gameModel ? gameModel->Level : 0);
  if (::Rewarded* r = rewarded.get()) r->ShowInterstitial();
}

void HyperRewarded::RewardedOnRewardedShownEvent(bool shown) {
  // PelkoProvider answers a watched ad with true and then false; only the true counts as a reward.
  if (!shown) return;
  if (::Analytics* a = analytics.get()) a->RewardedTriggered(lastReason, lastLevel);
}
