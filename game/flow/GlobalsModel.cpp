/*
 * Describes the tuning fields to the reflection system and checks their ranges, collecting a
 * message for each broken rule instead of stopping at the first.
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

std::vector<std::string> GlobalsModel::problems() const {
  std::vector<std::string> out;
  // The offer pays WinMul - 1 times the level coins: with 20 coins, a WinMul of 0 would pay -20,
  // while 1 pays nothing and passes.
  if (WinMul < 1) out.push_back("WinMul is " + std::to_string(WinMul) + ": below 1 the end-of-level offer takes coins away");
  if (RopeUnlockPrice < 0) out.push_back("RopeUnlockPrice is " + std::to_string(RopeUnlockPrice) + ": a price cannot be negative");
  if (RopeUnlockRewardedDiscount < 0 || RopeUnlockRewardedDiscount > 100)
    out.push_back("RopeUnlockRewardedDiscount is " + std::to_string(RopeUnlockRewardedDiscount) + ": a discount is 0 to 100 percent");
  return out;
}
