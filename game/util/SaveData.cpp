/*
 * Adds the record's own three fields to a table chained to SaveDataBase, whose name RecordArchive
 * therefore writes into the type chain as well.
 */
#include "game/util/SaveData.h"

#include "engine/core/Type.h"

const eng::TypeInfo& SaveData::staticType() {
  static const eng::TypeInfo& t = eng::describe<SaveData>("SaveData")
                                      .base<SaveDataBase>()
                                      .field<&SaveData::level>()
                                      .field<&SaveData::coins>()
                                      .field<&SaveData::guns>()
                                      .done();
  return t;
}
