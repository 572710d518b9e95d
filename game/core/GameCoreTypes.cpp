#include "game/core/GameCoreTypes.h"

#include "game/core/HyperController.h"
#include "game/core/HyperCore.h"
#include "game/core/HyperModel.h"
#include "game/flow/GameModel.h"
#include "game/flow/GlobalsModel.h"
#include "game/flow/VictoryModel.h"
#include "game/util/IntRange.h"
#include "game/util/Range.h"
#include "game/util/SaveData.h"
#include "game/util/SaveDataBase.h"
#include "game/util/SaveManager.h"

void registerGameCoreTypes() {
  HyperModel::staticType();
  HyperCore::staticType();
  HyperController::staticType();
  GameModel::staticType();
  GlobalsModel::staticType();
  VictoryModel::staticType();
  Range::staticType();
  IntRange::staticType();
  SaveDataBase::staticType();
  SaveData::staticType();
  SaveManager::staticType();
}
