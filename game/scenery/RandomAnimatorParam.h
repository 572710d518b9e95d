#pragma once
#include <string>

#include "engine/render/AnimatorStateHook.h"

/// Attached to a state of an animator: each time the state is entered, its float parameter
/// paramName gets a random value in min..max, both ends included.
class RandomAnimatorParam : public eng::AnimatorStateHook {
 public:
  ENG_REFLECTED();

  float min = 0;
  float max = 1;
  std::string paramName = "Random";

  void onStateEntered(eng::Animator& animator, const eng::AnimatorState& entered) override;
};
