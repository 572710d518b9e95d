/*
 * Builds event names such as "Levels:3:Started", adds a number where one is useful, and sends them
 * through four forwarding methods to the chosen provider. onCreated sets the order the rest relies
 * on: load Model, choose and initialise the provider, then report the first launch. State that
 * must outlive a restart is changed in Model and followed by save(), while the start of the
 * current attempt and the per-session rewarded flag stay in this component. Level timing is shared
 * between LevelStarted, LevelFailed and LevelCompleted.
 */
#include "game/monetisation/Analytics.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "game/core/SaveMeEx.h"
#include "game/devtools/AssertAttribute.h"

namespace {
// Numbers start at 0, so sessions 0 to 99 are reported. At 100 both session methods return early,
// and the session timestamps in Model stop changing as well.
constexpr int32_t SessionCap = 100;

int64_t now() { return eng::LocalClock::nowTicks(); }
std::string levelName(int32_t level) { return "Level " + std::to_string(level); }
}  // namespace

const eng::TypeInfo& Analytics::staticType() {
  static const eng::TypeInfo& t = eng::describe<Analytics>("Analytics")
                                      .base<eng::Component>()
                                      .field<&Analytics::Debug>(AssertAttribute(AssertionConditionType::False))
                                      .field<&Analytics::Model>()
                                      .field<&Analytics::ProviderBase>()
                                      .field<&Analytics::DebugProviderBase>()
                                      .hidden<&Analytics::currentLevelStartTime>()
                                      .hidden<&Analytics::rewardedWatchedThisSession>()
                                      .done();
  return t;
}

void Analytics::onCreated() {
  loadModel();
  // Swapped in before Initialize, so only the provider that will receive the events is set up.
  if (Debug) ProviderBase = DebugProviderBase;
  if (AnalyticsProviderBase* p = ProviderBase.get()) {
    p->Initialize();
  } else {
    eng::Log::errorf("Analytics on '{}': {} is not set; analytics events are dropped", object().name(),
                     Debug ? "DebugProviderBase" : "ProviderBase");
  }
  // Must come after loadModel, whose saved flag tells a first launch from a later one, and after
  // Initialize, because it may send an event.
  GameLaunched();
}

void Analytics::onFocusChanged(bool focused) {
  if (focused) SessionStarted();
}

void Analytics::onQuit() { SessionEnded(); }

void Analytics::GameLaunched() {
  if (Model->GameLauched) return;
  DesignEvent("GameLaunched");
  Model->GameLauched = true;
  // The zero point for TotalGameplayTimeSinceFirstLaunch; it is written once per save, so later
  // level and tutorial values share one origin.
  Model->GameLauchedTime = now();
  save();
}

void Analytics::SessionStarted() {
  if (Model->NumSessions >= SessionCap) return;
  double offlineMinutes = Model->OfflineTimeMinutes();
  Model->SessionStartTime = now();
  save();
  // The value is the minutes spent offline, 0 before the first session has ended.
  DesignEvent("Session:" + std::to_string(Model->NumSessions) + ":Started", static_cast<float>(offlineMinutes));
}

void Analytics::SessionEnded() {
  if (Model->NumSessions >= SessionCap) return;
  // Sent before the increment, so Started and Played carry the same number: "Session:0:Started"
  // pairs with "Session:0:Played".
  DesignEvent("Session:" + std::to_string(Model->NumSessions) + ":Played", static_cast<float>(Model->SessionLength()));
  incrementNumSessions();
}

void Analytics::incrementNumSessions() {
  Model->NumSessions += 1;
  // The next SessionStarted measures its offline time from this moment.
  Model->LastOnlineTime = now();
  save();
}

void Analytics::LevelStarted(int32_t level) {
  ProgressionEvent(ProgressionStatus::Start, levelName(level));
  // Set on every attempt, including retries, because LevelFailed and LevelCompleted measure from
  // here.
  currentLevelStartTime = now();
  // A retry stops here: the flag stays set until LevelCompleted, so the design event is sent once
  // per level while the progression event above is sent per attempt.
  if (Model->CurrentLevelStarted) return;
  double sinceFirstLaunch = updateCurrentLevelStartedStatus();
  DesignEvent("Levels:" + std::to_string(level) + ":Started", static_cast<float>(sinceFirstLaunch));
}

double Analytics::updateCurrentLevelStartedStatus() {
  double sinceFirstLaunch = Model->TotalGameplayTimeSinceFirstLaunch();
  Model->CurrentLevelStarted = true;
  Model->CurrentLevelStartTime = now();
  // A new level starts its total from zero; retries never reach this line and keep adding to
  // theirs.
  Model->CurrentLevelTotalPlaytime = 0;
  save();
  return sinceFirstLaunch;
}

void Analytics::LevelFailed(int32_t level) {
  addCurrentLevelTotalPlayTime();
  ProgressionEvent(ProgressionStatus::Fail, levelName(level));
  DesignEvent("Levels:" + std::to_string(level) + ":Failed");
}

void Analytics::addCurrentLevelTotalPlayTime() {
  // Attempts that fail after 30 and 20 seconds leave 50 here; a win 40 seconds into the third
  // attempt is then reported as 90.
  Model->CurrentLevelTotalPlaytime += AnalyticsModel::secondsBetween(currentLevelStartTime, now());
  save();
}

void Analytics::LevelCompleted(int32_t level) {
  ProgressionEvent(ProgressionStatus::Complete, levelName(level));
  // The winning attempt is added only to the reported value, since the stored total is cleared
  // below.
  double played = Model->CurrentLevelTotalPlaytime + AnalyticsModel::secondsBetween(currentLevelStartTime, now());
  DesignEvent("Levels:" + std::to_string(level) + ":Completed", static_cast<float>(played));
  // Lets the next LevelStarted count as a first attempt again.
  Model->CurrentLevelStarted = false;
  Model->CurrentLevelTotalPlaytime = 0;
  save();
}

void Analytics::TutorialStepStarted(int32_t tutorialStep) {
  // The value is wall-clock seconds since the first launch, not the length of the step.
  DesignEvent("Tutorial:" + std::to_string(tutorialStep) + ":Started", static_cast<float>(Model->TotalGameplayTimeSinceFirstLaunch()));
}

void Analytics::TutorialStepCompleted(int32_t tutorialStep) {
  DesignEvent("Tutorial:" + std::to_string(tutorialStep) + ":Completed",
              static_cast<float>(Model->TotalGameplayTimeSinceFirstLaunch()));
}

void Analytics::TutorialStepFailed(int32_t tutorialStep) { DesignEvent("Tutorial:" + std::to_string(tutorialStep) + ":Failed"); }

void Analytics::InterstitialShowSucceeded(int32_t level) { DesignEvent("Interstitials:ShowSucceeded", static_cast<float>(level)); }

void Analytics::RewardedTriggered(const std::string& name, int32_t level) {
  DesignEvent("Rewarded:" + name + ":Triggered", static_cast<float>(level));
}

void Analytics::RewardedSuggested(const std::string& name, int32_t level) {
  DesignEvent("Rewarded:" + name + ":Suggested", static_cast<float>(level));
}

void Analytics::BonusLevelStarted(const std::string& name, int32_t level) {
  DesignEvent("Bonus:" + name + ":Started", static_cast<float>(level));
}

void Analytics::RewardedVideoShown(const std::string& name, int32_t level) {
  // The first rewarded video ever sends both events; the first one in a later session sends only
  // the session event.
  FirstTakenRewardedEver(name, level);
  FirstTakenRewardedSession(name, level);
}

void Analytics::FirstTakenRewardedEver(const std::string& name, int32_t level) {
  // The flag is saved in Model, so this event is sent once per save, not once per run.
  if (Model->FirstTakenRewardedEver) return;
  DesignEvent("Rewarded:FirstWatched:" + name, static_cast<float>(level));
  Model->FirstTakenRewardedEver = true;
  save();
}

void Analytics::FirstTakenRewardedSession(const std::string& name, int32_t level) {
  // Kept in the component and not written by save(), so a new component starts with it unset.
  if (rewardedWatchedThisSession) return;
  rewardedWatchedThisSession = true;
  DesignEvent("Rewarded:FirstWatchedSession:" + name, static_cast<float>(level));
}

void Analytics::AddMoney(int32_t amount, const std::string& currency, const std::string& type, const std::string& id) {
  // Zero and negative amounts are dropped; the direction is carried by Source or Sink, so the
  // provider gets a positive amount from both methods.
  if (amount < 1) return;
  ResourceEvent(ResourceFlowType::Source, amount, currency, type, id);
}

void Analytics::SpendMoney(int32_t amount, const std::string& currency, const std::string& type, const std::string& id) {
  if (amount < 1) return;
  ResourceEvent(ResourceFlowType::Sink, amount, currency, type, id);
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  // The provider is checked at each call, so without one the events are dropped while the counters
  // in Model still advance.
  if (AnalyticsProviderBase* p = ProviderBase.get()) p->ProgressionEvent(status, progression01);
}

void Analytics::DesignEvent(const std::string& eventName) {
  if (AnalyticsProviderBase* p = ProviderBase.get()) p->DesignEvent(eventName);
}

void Analytics::DesignEvent(const std::string& eventName, float eventValue) {
  if (AnalyticsProviderBase* p = ProviderBase.get()) p->DesignEvent(eventName, eventValue);
}

void Analytics::ResourceEvent(ResourceFlowType flowType, int32_t amount, const std::string& currency, const std::string& type,
                              const std::string& id) {
  if (AnalyticsProviderBase* p = ProviderBase.get()) p->ResourceEvent(flowType, amount, currency, type, id);
}

void Analytics::loadModel() {
  if (!Model) {
    // Without a model the counters could not be kept at all; a model of the usual name keeps them.
    eng::Log::errorf("Analytics on '{}': Model is not set; counting in a fresh model 'AnalyticsModel'", object().name());
    Model = std::make_shared<AnalyticsModel>();
    Model->setAssetName("AnalyticsModel");
  }
  // Runs for an assigned model and a fresh one alike, before any counter is read.
  SaveMeEx::LoadMe(*Model);
}

// Needs a non-null Model, which loadModel guarantees; methods that read or save counters must not
// be called before onCreated.
void Analytics::save() { SaveMeEx::SaveMe(*Model); }
