/*
 * Evaluates keyed curves and describes them to the type system. Evaluate answers times outside the
 * keys with the end values, finds the segment around any other time and blends its two keys. It
 * neither sorts nor checks the keys, so whoever fills them must keep their times rising.
 */
#include "game/gameplay/AnimationCurve.h"

#include "engine/core/Type.h"

const eng::TypeInfo& AnimationCurve::Key::staticType() {
  static const eng::TypeInfo& t = eng::describe<AnimationCurve::Key>("AnimationCurveKey")
                                      .field<&Key::time>()
                                      .field<&Key::value>()
                                      .field<&Key::inTangent>()
                                      .field<&Key::outTangent>()
                                      .done();
  return t;
}

const eng::TypeInfo& AnimationCurve::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<AnimationCurve>("AnimationCurve").field<&AnimationCurve::keys>().field<&AnimationCurve::interpolation>().done();
  return t;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Stops at the first key later than time. With keys at 0, 1 and 3, time 1 ends at i = 2, so a
  // key's own time belongs to the segment it starts.
  size_t i = 1;
  while (i + 1 < keys.size() && time >= keys[i].time) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  float span = b.time - a.time;
  // Two keys at one time: the curve jumps there, and the later key holds.
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  if (interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
  float s2 = s * s;
  float s3 = s2 * s;
  // Cubic Hermite weights; at s = 0.5 they are 0.5, 0.125, 0.5 and -0.125. The tangents are scaled
  // by span because they are slopes per unit of time, while s runs from 0 to 1.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  AnimationCurve c;
  c.interpolation = CurveInterpolation::Linear;
  c.keys = {{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
  return c;
}
