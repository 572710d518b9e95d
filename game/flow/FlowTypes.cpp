/*
 * Asks each game flow type for its reflection table, one call per type; a new flow type needs its
 * own call here to be built along with the rest.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/flow/HyperLoader.h"
#include "game/flow/LevelController.h"
#include "game/flow/SceneWrapper.h"
#include "game/flow/VictoryModel.h"

void registerFlowTypes() {
  GameModel::staticType();
  GlobalsModel::staticType();
  VictoryModel::staticType();
  SceneWrapper::staticType();
  HyperLoader::staticType();
  GameController::staticType();
  LevelController::staticType();
}
