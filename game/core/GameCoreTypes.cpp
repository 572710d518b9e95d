/*
 * Calls each core type's staticType(), whose function-local static builds the reflection table on
 * the first call and is reused afterwards.
 */
#include "game/core/GameCoreTypes.h"

#include "game/core/HyperController.h"
#include "game/core/HyperCore.h"
#include "game/core/HyperModel.h"
#include "game/core/HyperUI.h"
#include "game/core/HyperView.h"

void registerGameCoreTypes() {
  HyperModel::staticType();
  HyperCore::staticType();
  HyperController::staticType();
  HyperView::staticType();
  HyperUI::staticType();
}
