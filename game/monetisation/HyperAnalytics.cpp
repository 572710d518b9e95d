/*
 * Translates game state changes into calls on the analytics hub. onCreated finds the game model
 * and subscribes to its change event, the handler reads the new state from the model, and
 * onDestroyed ends the subscription. The event carries no arguments, so state and level are read
 * from the model at the time of the call.
 */
#include "game/monetisation/HyperAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/monetisation/Analytics.h"

const eng::TypeInfo& HyperAnalytics::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperAnalytics>("HyperAnalytics")
                                      .base<Singleton<HyperAnalytics>>()
                                      .hidden<&HyperAnalytics::gameModel>()
                                      .field<&HyperAnalytics::Analytics>()
                                      .done();
  return t;
}

void HyperAnalytics::onCreated() {
  // Only logged: the subscription is still made, and the handler checks the hub at each change.
  if (!Analytics) eng::Log::errorf("HyperAnalytics on '{}': Analytics is not set; levels are not reported", object().name());
  if (GameController* controller = eng::world().find<GameController>()) gameModel = controller->GameModel();
  if (!gameModel) {
    eng::Log::errorf("HyperAnalytics on '{}': no game controller with a game model; levels are not reported", object().name());
    return;
  }
  gameModel->StateChangedEvent.subscribe(this, &HyperAnalytics::GameModelStateChangedEvent);
}

void HyperAnalytics::onDestroyed() {
  // gameModel is null when onCreated gave up early, and then there is no subscription to remove.
  if (gameModel) gameModel->StateChangedEvent.unsubscribe(this, &HyperAnalytics::GameModelStateChangedEvent);
}

// The member Analytics hides the class of the same name, hence the leading :: in the body.
void HyperAnalytics::GameModelStateChangedEvent() {
  ::Analytics* hub = Analytics.get();
  if (!hub) return;
  // gameModel needs no check, as the handler is subscribed only once a model was found.
  switch (gameModel->State) {
    case GameState::TutorialStep1Started: hub->TutorialStepStarted(1); break;
    case GameState::TutorialStep1Completed: hub->TutorialStepCompleted(1); break;
    case GameState::TutorialStep1Failed: hub->TutorialStepFailed(1); break;
    case GameState::TutorialStep2Started: hub->TutorialStepStarted(2); break;
    case GameState::TutorialStep2Completed: hub->TutorialStepCompleted(2); break;
    case GameState::TutorialStep2Failed: hub->TutorialStepFailed(2); break;
    // Level is passed as it stands here and on failure; after a win at level 5 it is already 6, so
    // subtracting one makes started and completed both report 5.
    case GameState::Game: hub->LevelStarted(gameModel->Level); break;
    // The model raises Level before it enters LevelCompleted: the level just won is one less.
    case GameState::LevelCompleted: hub->LevelCompleted(gameModel->Level - 1); break;
    case GameState::LevelFailed: hub->LevelFailed(gameModel->Level); break;
    default: break;
  }
}
