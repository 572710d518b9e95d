/*
 * Runs named states on game time and tells hooks and listeners of each entry. onBeforeFirstFrame()
 * chooses the starting state, onFrame() moves on once a duration has passed, and play() jumps by
 * name; all of them go through enter(), which sets current_ and enteredAt_ together. States link
 * to each other by name, looked up when needed, while current_ is an index into a list that may
 * change. Parameters are only stored here and choose no state.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/render/AnimatorStateHook.h"

namespace eng {

const TypeInfo& AnimatorState::staticType() {
  static const TypeInfo& t = describe<AnimatorState>("AnimatorState")
                                 .field<&AnimatorState::name>()
                                 .field<&AnimatorState::duration>()
                                 .field<&AnimatorState::next>()
                                 .done();
  return t;
}

const TypeInfo& AnimatorParameter::staticType() {
  static const TypeInfo& t =
      describe<AnimatorParameter>("AnimatorParameter").field<&AnimatorParameter::name>().field<&AnimatorParameter::value>().done();
  return t;
}

const TypeInfo& Animator::staticType() {
  static const TypeInfo& t = describe<Animator>("Animator")
                                 .base<Component>()
                                 .field<&Animator::states>()
                                 .field<&Animator::parameters>()
                                 .field<&Animator::initialState>()
                                 .done();
  return t;
}

int Animator::indexOf(std::string_view state) const {
  // When two states share a name, the first one wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

bool Animator::play(std::string_view state) {
  int i = indexOf(state);
  if (i < 0) return false;
  // Playing the state that is already current restarts it: its clock is reset and the hooks are
  // told again.
  enter(i);
  return true;
}

std::string Animator::currentState() const {
  // The list may have shrunk since the state was entered; an index past its end gives an empty
  // name.
  return current_ >= 0 && static_cast<size_t>(current_) < states.size() ? states[static_cast<size_t>(current_)].name : std::string();
}

bool Animator::hasParameter(std::string_view name) const {
  return std::any_of(parameters.begin(), parameters.end(), [&](const AnimatorParameter& p) { return p.name == name; });
}

float Animator::getFloat(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return p.value;
  // An unknown name reads as 0, just like a parameter that holds 0; hasParameter() tells them
  // apart.
  return 0;
}

void Animator::setFloat(std::string_view name, float value) {
  for (AnimatorParameter& p : parameters)
    if (p.name == name) {
      p.value = value;
      return;
    }
  // A misspelt parameter in content would otherwise fail silently every time it is set.
  if (std::find(reportedNames_.begin(), reportedNames_.end(), name) != reportedNames_.end()) return;
  reportedNames_.emplace_back(name);
  Log::warningf("Animator on '{}' has no parameter '{}'; setting it does nothing", object().name(), name);
}

void Animator::onBeforeFirstFrame() {
  if (states.empty()) return;
  int start = 0;
  if (!initialState.empty()) {
    start = indexOf(initialState);
    if (start < 0) {
      Log::errorf("Animator on '{}': the initial state '{}' is not one of its states; it starts in '{}'", object().name(),
                  initialState, states.front().name);
      start = 0;
    }
  }
  for (const AnimatorState& s : states)
    if (!s.next.empty() && indexOf(s.next) < 0)
      Log::errorf("Animator on '{}': state '{}' moves on to '{}', which is not one of its states; it stays", object().name(), s.name,
                  s.next);
  enter(start);
}

void Animator::onFrame() {
  if (current_ < 0 || static_cast<size_t>(current_) >= states.size()) return;
  const AnimatorState& s = states[static_cast<size_t>(current_)];
  // A state without a positive duration or a successor stays until play() is called. With a
  // duration of 1.5 entered at 10.0, a frame at 11.4 returns here and one at 11.52 moves on; the
  // next state counts from 11.52, so the overshoot is not carried over.
  if (s.duration <= 0 || s.next.empty() || Time::gameTime() - enteredAt_ < s.duration) return;
  int next = indexOf(s.next);
  if (next >= 0) enter(next);
}

void Animator::enter(int index) {
  // Set before anyone is told, so a hook sees the new state as current, and a play() made by a
  // hook is not overwritten when control returns here.
  current_ = index;
  enteredAt_ = Time::gameTime();
  // A copy: a hook may edit the list of states (or play another) while it is told.
  AnimatorState entered = states[static_cast<size_t>(index)];
  // A hook with an empty state name hears every entry.
  for (AnimatorStateHook* hook : object().getAll<AnimatorStateHook>())
    if (hook->isActiveAndEnabled() && !hook->isBeingDestroyed() && (hook->state.empty() || hook->state == entered.name))
      hook->onStateEntered(*this, entered);
  stateEntered.raise(*this, entered);
}

}  // namespace eng
