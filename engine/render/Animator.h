#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

/// One state of an animator. A state with a duration and a next state moves on by itself after
/// that many seconds of game time; naming itself as next makes it loop.
struct AnimatorState {
  static const TypeInfo& staticType();
  std::string name;
  /// Seconds of game time before `next` is entered; 0 stays in the state.
  float duration = 0;
  /// The state entered after `duration`; empty stays.
  std::string next;
};

/// A float parameter and its start value.
struct AnimatorParameter {
  static const TypeInfo& staticType();
  std::string name;
  float value = 0;
};

/// A small state machine of named states and float parameters. Entering a state calls every
/// AnimatorStateHook on the same object that is attached to it, then raises stateEntered; what
/// the parameters drive is up to the components that read them.
class Animator : public Component {
 public:
  ENG_REFLECTED();

  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  /// Entered before the first frame; empty: the first of `states`.
  std::string initialState;

  /// Raised after the hooks, with the state just entered.
  Event<Animator&, const AnimatorState&> stateEntered;

  /// Enters the state now (again, when it is the current one); false for a name it does not have.
  bool play(std::string_view state);
  /// The current state's name; empty before any state was entered.
  std::string currentState() const;
  bool hasParameter(std::string_view name) const;
  /// The parameter's value; 0 for a name it does not have.
  float getFloat(std::string_view name) const;
  /// Sets a declared parameter; an unknown name is reported once per name and changes nothing.
  void setFloat(std::string_view name, float value);

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  int indexOf(std::string_view state) const;
  void enter(int index);

  int current_ = -1;
  double enteredAt_ = 0;
  std::vector<std::string> reportedNames_;
};

}  // namespace eng
