#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

  /// Values the economy's rules cannot work with, one line each (a WinMul below 1 would make the
  /// end-of-level offer take coins); empty when the tuning is sound. The content check runs it.
  std::vector<std::string> problems() const;
};
