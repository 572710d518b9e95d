#include "game/util/SaveDataBase.h"

const eng::TypeInfo& SaveDataBase::staticType() {
  static const eng::TypeInfo& t = eng::describe<SaveDataBase>("SaveDataBase")
                                      .field<&SaveDataBase::startDate>("startDate")
                                      .field<&SaveDataBase::lastLaunchDate>("lastLaunchDate")
                                      .done();
  return t;
}
