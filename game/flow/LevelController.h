#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

class GameController;
class PlayerController;

/// Decides how a level ends and mirrors the player's blend value into the game model. Lost when
/// the group is empty before any shape finished; won once shapes finished and the finishing came
/// to rest (no new finish within two seconds, or no shape left).
class LevelController : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Seconds of game time between two checks of the victory routine.
  static constexpr float VictoryWaitTime = 2;

  /// True once the victory routine has started: no more loss checks, the blend value held at 0.
  bool isLevelComplete() const { return levelComplete; }

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  eng::Routine ProcessVictory();

  eng::Ref<::GameController> gameController;
  eng::Ref<::PlayerController> playerController;
  bool levelComplete = false;
};
