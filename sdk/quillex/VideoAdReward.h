#pragma once
#include <string>

namespace quillex {

/// What a watched rewarded ad pays out, as the ad network reports it.
struct VideoAdReward {
  std::string rewardName;
  int rewardAmount = 0;
  std::string placementName;
};

}  // namespace quillex
