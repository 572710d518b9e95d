#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameModel;
class GlobalsModel;
class HyperLoader;
class HyperRewarded;
class Rewarded;

/// Runs the game from one level to the next: loads the game model, has the loader bring up the
/// level for the model's Level, and offers what the screens, platforms and console call.
class GameController : public eng::Component {
 public:
  ENG_REFLECTED();

  eng::Ref<HyperLoader> LevelLoader;
  /// The ad placements facade (reflected as "HyperRewarded").
  eng::Ref<::HyperRewarded> hyperRewarded;
  /// The ad service (reflected as "Rewarded").
  eng::Ref<::Rewarded> rewarded;

  const std::shared_ptr<::GameModel>& GameModel() const { return gameModel; }
  const std::shared_ptr<GlobalsModel>& Globals() const { return globals; }

  void onCreated() override;
  void onBeforeFirstFrame() override;

  void LoadGame();
  void BeginGame();
  void FinishLevel(bool victory);
  void Revive();
  void NextLevel(bool showInterstitial);
  void RestartLevel(bool showInterstitial);
  /// Coins paid by a finish platform: banked at once and counted for the level.
  void AddLevelMoney(int32_t count);
  /// The end-of-level reward after a shown ad: the level coins (WinMul - 1) more times.
  void EndLevelReward();
  void ItemUnlocked();
  void StartMenu();
  void Shop();
  void WinLevel_Cmd();
  void LoseLevel_Cmd();
  void GotoShop_Cmd();

 private:
  using Handler = void (GameController::*)();
  // The next level and the restart share this path; each waits with a handler of its own, whose
  // name says what the wait was for.
  void LoadGameAfterInterstitial(bool showInterstitial, Handler handler);
  void LoadGameOnInterstitialShown(Handler handler);
  void RewardedOnInterstitialShownEvent();
  void RewardedOnInterstitialShownEvent_OnLevelLose();

  std::shared_ptr<::GameModel> gameModel;
  std::shared_ptr<GlobalsModel> globals;
  /// The console's shop was opened in or after play; its close loads the level afresh.
  bool reloadAfterShop_ = false;
};
