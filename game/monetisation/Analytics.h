#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/monetisation/AnalyticsModel.h"
#include "game/monetisation/AnalyticsProviderBase.h"

/// The analytics hub: turns what happens in the game into analytics events (kind, name, value) and
/// hands each to one provider. Reports first launch and sessions by itself; levels and tutorial
/// steps come from HyperAnalytics, ads from HyperRewarded. Its counters live in Model and are
/// saved at every change.
class Analytics : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Use DebugProviderBase in place of ProviderBase. Must be off in a shipped build.
  bool Debug = false;
  std::shared_ptr<AnalyticsModel> Model;
  eng::Ref<AnalyticsProviderBase> ProviderBase;
  eng::Ref<AnalyticsProviderBase> DebugProviderBase;

  void onCreated() override;
  void onFocusChanged(bool focused) override;
  void onQuit() override;

  void GameLaunched();
  void SessionStarted();
  void SessionEnded();
  void LevelStarted(int32_t level);
  void LevelCompleted(int32_t level);
  void LevelFailed(int32_t level);
  void TutorialStepStarted(int32_t tutorialStep);
  void TutorialStepCompleted(int32_t tutorialStep);
  void TutorialStepFailed(int32_t tutorialStep);
  void InterstitialShowSucceeded(int32_t level);
  void RewardedTriggered(const std::string& name, int32_t level);
  void RewardedSuggested(const std::string& name, int32_t level);
  void BonusLevelStarted(const std::string& name, int32_t level);
  void RewardedVideoShown(const std::string& name, int32_t level);
  void FirstTakenRewardedEver(const std::string& name, int32_t level);
  void FirstTakenRewardedSession(const std::string& name, int32_t level);
  void AddMoney(int32_t amount, const std::string& currency, const std::string& type, const std::string& id);
  void SpendMoney(int32_t amount, const std::string& currency, const std::string& type, const std::string& id);

  // Every report goes through these four, which pass it to the current provider unchanged.
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
  virtual void DesignEvent(const std::string& eventName);
  virtual void DesignEvent(const std::string& eventName, float eventValue);
  virtual void ResourceEvent(ResourceFlowType flowType, int32_t amount, const std::string& currency, const std::string& type,
                             const std::string& id);

 private:
  void incrementNumSessions();
  double updateCurrentLevelStartedStatus();
  void addCurrentLevelTotalPlayTime();
  void loadModel();
  void save();

  /// Local-clock ticks at which the current attempt at the level began.
  int64_t currentLevelStartTime = 0;
  bool rewardedWatchedThisSession = false;
};
