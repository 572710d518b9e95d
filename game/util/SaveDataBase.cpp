/*
 * Describes the two date fields for reflection; later calls return the same table.
 */
#include "game/util/SaveDataBase.h"

#include "engine/core/Type.h"

const eng::TypeInfo& SaveDataBase::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<SaveDataBase>("SaveDataBase").field<&SaveDataBase::startDate>().field<&SaveDataBase::lastLaunchDate>().done();
  return t;
}
