#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

class GameModel;
class Analytics;

/// Turns tutorial and level changes of the game state into calls of the analytics hub; the only
/// source of those events.
class HyperAnalytics : public Singleton<HyperAnalytics> {
 public:
  ENG_REFLECTED();

  /// The hub to call, set in the scene.
  eng::Ref<::Analytics> Analytics;

  void onCreated() override;
  void onDestroyed() override;

 private:
  void GameModelStateChangedEvent();

  std::shared_ptr<::GameModel> gameModel;
};
