#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

class Animator;
struct AnimatorState;

/// Behaviour attached to one state of the Animator on the same object: the animator calls it each
/// time that state is entered.
class AnimatorStateHook : public Component {
 public:
  ENG_REFLECTED();

  /// Name of the state it belongs to; empty: every state.
  std::string state;

  /// The animator has just entered the state. The base does nothing.
  virtual void onStateEntered(Animator& animator, const AnimatorState& entered) {}

 protected:
  AnimatorStateHook() = default;
};

}  // namespace eng
