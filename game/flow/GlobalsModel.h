#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

/// The economy's tuning values, authored in its asset; never saved.
class GlobalsModel : public eng::Asset {
 public:
  ENG_REFLECTED();

  /// Coin price of a random rope unlock.
  int32_t RopeUnlockPrice = 500;
  /// Percent of the rope price charged when the unlock follows a rewarded ad.
  int32_t RopeUnlockRewardedDiscount = 50;
  /// The end-of-level reward pays the level coins WinMul - 1 more times.
  int32_t WinMul = 3;
};
