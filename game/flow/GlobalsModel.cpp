#include "game/flow/GlobalsModel.h"

#include "engine/core/Type.h"

const eng::TypeInfo& GlobalsModel::staticType() {
  static const eng::TypeInfo& t = eng::describe<GlobalsModel>("GlobalsModel")
                                      .base<eng::Asset>()
                                      .field<&GlobalsModel::RopeUnlockPrice>("RopeUnlockPrice")
                                      .field<&GlobalsModel::RopeUnlockRewardedDiscount>("RopeUnlockRewardedDiscount")
                                      .field<&GlobalsModel::WinMul>("WinMul")
                                      .done();
  return t;
}
