#include "game/flow/LevelController.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/PlayerController.h"

const eng::TypeInfo& LevelController::staticType() {
  static const eng::TypeInfo& t = eng::describe<LevelController>("LevelController")
                                      .base<eng::Component>()
                                      .hidden<&LevelController::gameController>("gameController")
                                      .hidden<&LevelController::playerController>("playerController")
                                      .hidden<&LevelController::levelComplete>("levelComplete")
                                      .done();
  return t;
}

void LevelController::onBeforeFirstFrame() {
  eng::World& w = eng::world();
  gameController = w.find<::GameController>();
  playerController = w.find<::PlayerController>();
  if (!gameController || !gameController->GameModel())
    eng::Log::errorf("LevelController on '{}' found no GameController with a game model; the level cannot end", object().name());
  if (!playerController)
    eng::Log::errorf("LevelController on '{}' found no PlayerController; the level cannot end", object().name());
  if (!gameController || !gameController->GameModel()) return;
  // Before the first physics step: the shapes were woken when the player took them, and a group
  // left to fall in the start menu has lost the level before the player touched it.
  if (startPlayWhenGame()) return;
  if (::PlayerController* player = playerController.get()) player->HoldStill(true);
  listenedModel = gameController->GameModel();
  listenedModel->StateChangedEvent.subscribe(this, &LevelController::GameModelStateChangedEvent);
}

bool LevelController::startPlayWhenGame() {
  if (playing) return true;
  ::GameController* controller = gameController.get();
  if (!controller || !controller->GameModel() || controller->GameModel()->State != GameState::Game) return false;
  playing = true;
  if (::PlayerController* player = playerController.get()) player->HoldStill(false);
  return true;
}

void LevelController::GameModelStateChangedEvent() {
  // Let go inside the tap that starts the level, so the press steers from its first frame.
  if (startPlayWhenGame() && listenedModel) {
    listenedModel->StateChangedEvent.unsubscribe(this, &LevelController::GameModelStateChangedEvent);
    listenedModel.reset();
  }
}

void LevelController::onDestroyed() {
  if (listenedModel) listenedModel->StateChangedEvent.unsubscribe(this, &LevelController::GameModelStateChangedEvent);
  listenedModel.reset();
}

void LevelController::onFrame() {
  ::GameController* controller = gameController.get();
  ::PlayerController* player = playerController.get();
  if (!controller || !controller->GameModel() || !player) return;
  if (!startPlayWhenGame()) return;
  if (!levelComplete) {
    // ProcessVictory sets levelComplete before its first wait, so it starts once.
    if (player->finishedNum() > 0) startRoutine(ProcessVictory());
    // Repeats every frame while the group is empty; the model takes only the first.
    else if (player->activeShapesCount() == 0) controller->FinishLevel(false);
  }
  controller->GameModel()->SetShapeBlending(levelComplete ? 0.0f : player->blending);
}

eng::Routine LevelController::ProcessVictory() {
  // Banked like a platform's coins: the victory screen's figure is the level's coins, and the
  // player must get what it shows.
  gameController->AddLevelMoney(2);
  const float waitTime = VictoryWaitTime;
  int32_t previousCount = playerController->finishedNum();
  if (levelComplete) co_return;
  levelComplete = true;
  for (;;) {
    // The player goes away only with the level, which ends this routine too; the check keeps a
    // player destroyed on its own from being dereferenced.
    ::PlayerController* player = playerController.get();
    ::GameController* controller = gameController.get();
    if (!player || !controller) co_return;
    if (player->activeShapesCount() == 0) {
      controller->FinishLevel(true);
      eng::Log::info("finish level all shapes is fallen");
      co_return;
    }
    co_await eng::gameSeconds(waitTime);
    player = playerController.get();
    controller = gameController.get();
    if (!player || !controller) co_return;
    if (player->finishedNum() == previousCount) {
      controller->FinishLevel(true);
      eng::Log::info("finish level. Timing");
      co_return;
    }
    previousCount = player->finishedNum();
    co_await eng::nextFrame();
  }
}
