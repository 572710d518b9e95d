/*
 * Registers the economy's three tuning values for reflection on top of the asset base, with no
 * save mark on any of them.
 */
#include "game/flow/GlobalsModel.h"

#include "engine/core/Type.h"

const eng::TypeInfo& GlobalsModel::staticType() {
  static const eng::TypeInfo& t = eng::describe<GlobalsModel>("GlobalsModel")
                                      .base<eng::Asset>()
                                      .field<&GlobalsModel::RopeUnlockPrice>()
                                      .field<&GlobalsModel::RopeUnlockRewardedDiscount>()
                                      .field<&GlobalsModel::WinMul>()
                                      .done();
  return t;
}
