#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>

class GameController;
class GameModel;
class PlayerController;

/// Decides how a level ends and mirrors the player's blend value into the game model. Lost when
/// the group is empty before any shape finished; won once shapes finished and the finishing came
/// to rest (no new finish within two seconds, or no shape left).
///
/// Until the player's tap puts the game in Game the level waits: the group is held still and
/// nothing is decided, whatever the menus in front of it do meanwhile.
class LevelController : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Seconds of game time between two checks of the victory routine.
  static constexpr float VictoryWaitTime = 2;

  /// True once the victory routine has started: no more loss checks, the blend value held at 0.
  bool isLevelComplete() const { return levelComplete; }

  /// False until the game first enters Game with this level up.
  bool isPlaying() const { return playing; }

  void onBeforeFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  eng::Routine ProcessVictory();
  void GameModelStateChangedEvent();
  /// Lets the group go once the state is Game; true from then on.
  bool startPlayWhenGame();
  /// The game model's Progress follows the group's front from where it was let go down to the
  /// finish, and only grows.
  void UpdateProgress();

  eng::Ref<::GameController> gameController;
  eng::Ref<::PlayerController> playerController;
  bool levelComplete = false;
  bool playing = false;
  bool progressLooked = false;
  bool progressKnown = false;
  float progressFrom = 0;
  float progressTo = 0;
  // The model this controller listens to, kept so the subscription ends with the level even when
  // the game controller is gone first.
  std::shared_ptr<GameModel> listenedModel;
};
