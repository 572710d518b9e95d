/*
 * Registers VictoryModel and its counter with the type system, on top of HyperModel.
 */
#include "game/flow/VictoryModel.h"

#include "engine/core/Type.h"

const eng::TypeInfo& VictoryModel::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<VictoryModel>("VictoryModel").base<HyperModel>().field<&VictoryModel::MoneyEarned>().done();
  return t;
}
