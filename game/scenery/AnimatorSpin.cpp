/*
 * Each frame moves the Speed of the Rotate beside it part of the way toward a goal read from the
 * Animator; with either component missing, nothing is changed.
 */
#include "game/scenery/AnimatorSpin.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/render/Animator.h"
#include "game/scenery/Rotate.h"

const eng::TypeInfo& AnimatorSpin::staticType() {
  static const eng::TypeInfo& t = eng::describe<AnimatorSpin>("AnimatorSpin")
                                      .base<eng::Component>()
                                      .field<&AnimatorSpin::Parameter>("Parameter")
                                      .field<&AnimatorSpin::SpeedAtOne>("SpeedAtOne")
                                      .field<&AnimatorSpin::Follow>("Follow")
                                      .done();
  return t;
}

void AnimatorSpin::onFrame() {
  auto* animator = object().get<eng::Animator>();
  auto* rotate = object().get<Rotate>();
  if (!animator || !rotate) return;
  const eng::Vec3 goal = SpeedAtOne * animator->getFloat(Parameter);
  // With Follow 1.5 and a 0.02 s frame, k is 0.03. The clamp makes a frame longer than about 0.67
  // s land on the goal instead of overshooting.
  const float k = std::clamp(Follow * eng::Time::frameTime(), 0.0f, 1.0f);
  rotate->Speed += (goal - rotate->Speed) * k;
}
