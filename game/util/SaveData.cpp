#include "game/util/SaveData.h"

const eng::TypeInfo& SaveData::staticType() {
  static const eng::TypeInfo& t = eng::describe<SaveData>("SaveData")
                                      .base<SaveDataBase>()
                                      .field<&SaveData::level>("level")
                                      .field<&SaveData::coins>("coins")
                                      .field<&SaveData::guns>("guns")
                                      .done();
  return t;
}
