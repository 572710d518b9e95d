/*
 * Runs a scale bump from a countdown: Bump sets it to bumpDuration, and onFrame turns the time
 * left into a scale between the resting and the largest size. Calling Bump again midway restarts
 * the countdown.
 */
#include "game/ui/protoui/Bumpable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"

const eng::TypeInfo& Bumpable::staticType() {
  static const eng::TypeInfo& t = eng::describe<Bumpable>("Bumpable")
                                      .base<eng::Component>()
                                      .field<&Bumpable::bumpScale>()
                                      .field<&Bumpable::bumpDuration>()
                                      .hidden<&Bumpable::_startScale>()
                                      .hidden<&Bumpable::_maxScale>()
                                      .hidden<&Bumpable::_countdown>()
                                      .method<&Bumpable::Bump>()
                                      .done();
  return t;
}

void Bumpable::onBeforeFirstFrame() {
  _startScale = object().localScale();
  _maxScale = _startScale * bumpScale;
  measured_ = true;
}

void Bumpable::Bump() {
  if (measured_) object().setLocalScale(_startScale);
  _countdown = bumpDuration;
}

void Bumpable::onFrame() {
  const float d = bumpDuration;
  const float c = _countdown;
  eng::Vec3 scale = _startScale;
  // With d = 0.2, c = 0.15 gives 0.5, halfway up, and c = 0.05 gives 0.5, halfway back. A zero
  // duration sets c to 0, so neither division runs.
  if (c > d / 2) scale = glm::mix(_startScale, _maxScale, eng::clamp01(2 * (d - c) / d));
  else if (c > 0) scale = glm::mix(_maxScale, _startScale, eng::clamp01(2 * eng::clamp01((d - c) / d) - 1));
  // Written every frame, even at rest, so a scale set elsewhere on this object does not last.
  object().setLocalScale(scale);
  _countdown -= eng::Time::frameTime();
}
