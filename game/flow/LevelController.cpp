#include "game/flow/LevelController.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/PlayerController.h"

namespace {
/// Height of the group's lowest shape: the one nearest the finish.
std::optional<float> frontHeight(const PlayerController& player) {
  std::optional<float> front;
  for (const eng::Ref<BlendShape>& ref : player.activeShapes())
    if (const BlendShape* shape = ref.get())
      front = std::min(front.value_or(shape->object().position().y), shape->object().position().y);
  return front;
}
}  // namespace

const eng::TypeInfo& LevelController::staticType() {
  static const eng::TypeInfo& t = eng::describe<LevelController>("LevelController")
                                      .base<eng::Component>()
                                      .hidden<&LevelController::gameController>()
                                      .hidden<&LevelController::playerController>()
                                      .hidden<&LevelController::levelComplete>()
                                      .done();
  return t;
}

void LevelController::onBeforeFirstFrame() {
  eng::World& w = eng::world();
  gameController = w.find<::GameController>();
  playerController = w.find<::PlayerController>();
  if (!gameController || !gameController->GameModel())
    eng::Log::errorf("LevelController on '{}' found no GameController with a game model; the level cannot end", object().name());
  if (!playerController) eng::Log::errorf("LevelController on '{}' found no PlayerController; the level cannot end", object().name());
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
  if (!levelComplete) UpdateProgress();
  if (!levelComplete) {
    // ProcessVictory sets levelComplete before its first wait, so it starts once.
    if (player->finishedNum() > 0) startRoutine(ProcessVictory());
    // Repeats every frame while the group is empty; the model takes only the first.
    else if (player->activeShapesCount() == 0) controller->FinishLevel(false);
  }
  controller->GameModel()->SetShapeBlending(levelComplete ? 0.0f : player->blending);
}

void LevelController::UpdateProgress() {
  ::PlayerController* player = playerController.get();
  GameModel* model = gameController ? gameController->GameModel().get() : nullptr;
  if (!player || !model) return;
  if (!progressLooked) {
    // On the first frame of play: the group stands where the level put it.
    progressLooked = true;
    ::Finish* finish = eng::world().find<::Finish>();
    std::optional<float> front = frontHeight(*player);
    if (!finish) eng::Log::warningf("LevelController on '{}': the level has no Finish; the progress bar stays empty", object().name());
    if (!finish || !front || *front <= finish->object().position().y) return;
    progressFrom = *front;
    progressTo = finish->object().position().y;
    progressKnown = true;
  }
  if (!progressKnown) return;
  std::optional<float> front = frontHeight(*player);
  if (!front) return;
  float p = eng::clamp01((progressFrom - *front) / (progressFrom - progressTo));
  // Steps of a hundredth: every change restarts the bar's short fill animation.
  if (p >= model->Progress + 0.01f || (p >= 1 && model->Progress < 1)) model->SetProgress(p);
}

eng::Routine LevelController::ProcessVictory() {
  // Banked like a platform's coins: the victory screen's figure is the level's coins, and the
  // player must get what it shows.
  gameController->AddLevelMoney(2);
  const float waitTime = VictoryWaitTime;
  int32_t previousCount = playerController->finishedNum();
  if (levelComplete) co_return;
  levelComplete = true;
  // A shape finished: the group is at the finish, whatever height its front stopped at.
  gameController->GameModel()->SetProgress(1);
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
