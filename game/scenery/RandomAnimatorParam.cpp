/*
 * Draws a new random number at each entry to the state and stores it in the animator's float
 * parameter, after the base hook has run. The draw comes from the shared random source, so it also
 * advances the sequence other components use.
 */
#include "game/scenery/RandomAnimatorParam.h"

#include "engine/core/Random.h"
#include "engine/core/Type.h"
#include "engine/render/Animator.h"

const eng::TypeInfo& RandomAnimatorParam::staticType() {
  static const eng::TypeInfo& t = eng::describe<RandomAnimatorParam>("RandomAnimatorParam")
                                      .base<eng::AnimatorStateHook>()
                                      .field<&RandomAnimatorParam::min>()
                                      .field<&RandomAnimatorParam::max>()
                                      .field<&RandomAnimatorParam::paramName>()
                                      .done();
  return t;
}

void RandomAnimatorParam::onStateEntered(eng::Animator& animator, const eng::AnimatorState& entered) {
  eng::AnimatorStateHook::onStateEntered(animator, entered);
  animator.setFloat(paramName, eng::Random::range(min, max));
}
