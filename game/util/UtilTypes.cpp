/*
 * Calls each staticType() so its table gets built, with SaveDataBase ahead of SaveData, which
 * derives from it.
 */
#include "game/util/UtilTypes.h"

#include "game/util/IntRange.h"
#include "game/util/Range.h"
#include "game/util/SaveData.h"
#include "game/util/SaveDataBase.h"
#include "game/util/SaveManager.h"

void registerUtilTypes() {
  Range::staticType();
  IntRange::staticType();
  SaveDataBase::staticType();
  SaveData::staticType();
  SaveManager::staticType();
}
