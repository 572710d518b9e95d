/*
 * Evaluates an easing curve by handing the progress to the matching tweeny curve, after settling
 * both ends itself.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace eng {

namespace {
// Runs a library curve from 0 to 1, so the result is a fraction of the way that callers can apply
// to values of their own type.
template <class Curve>
float run(const Curve& c, float t) {
  return c.run(t, 0.0f, 1.0f);
}
}  // namespace

float ease(Ease curve, float t) {
  // The library's exponential and elastic curves miss their ends by a hair; a tween that ends
  // must land exactly on its target value.
  if (t <= 0) return 0;
  // Progress beyond the range is held at the ends too, so a late last step cannot run past the
  // target.
  if (t >= 1) return 1;
  using E = tweeny::easing;
  // At t = 0.5, InQuad gives 0.25 and OutQuad 0.75: the first starts slowly, the second ends
  // slowly. Having no default label lets compilers warn when a new enumerator lacks a case.
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::InQuad: return run(E::quadraticIn, t);
    case Ease::OutQuad: return run(E::quadraticOut, t);
    case Ease::InOutQuad: return run(E::quadraticInOut, t);
    case Ease::InCubic: return run(E::cubicIn, t);
    case Ease::OutCubic: return run(E::cubicOut, t);
    case Ease::InOutCubic: return run(E::cubicInOut, t);
    case Ease::InQuart: return run(E::quarticIn, t);
    case Ease::OutQuart: return run(E::quarticOut, t);
    case Ease::InOutQuart: return run(E::quarticInOut, t);
    case Ease::InQuint: return run(E::quinticIn, t);
    case Ease::OutQuint: return run(E::quinticOut, t);
    case Ease::InOutQuint: return run(E::quinticInOut, t);
    case Ease::InSine: return run(E::sinusoidalIn, t);
    case Ease::OutSine: return run(E::sinusoidalOut, t);
    case Ease::InOutSine: return run(E::sinusoidalInOut, t);
    case Ease::InExpo: return run(E::exponentialIn, t);
    case Ease::OutExpo: return run(E::exponentialOut, t);
    case Ease::InOutExpo: return run(E::exponentialInOut, t);
    case Ease::InCirc: return run(E::circularIn, t);
    case Ease::OutCirc: return run(E::circularOut, t);
    case Ease::InOutCirc: return run(E::circularInOut, t);
    case Ease::InBack: return run(E::backIn, t);
    case Ease::OutBack: return run(E::backOut, t);
    case Ease::InOutBack: return run(E::backInOut, t);
    case Ease::InElastic: return run(E::elasticIn, t);
    case Ease::OutElastic: return run(E::elasticOut, t);
    case Ease::InOutElastic: return run(E::elasticInOut, t);
    case Ease::InBounce: return run(E::bounceIn, t);
    case Ease::OutBounce: return run(E::bounceOut, t);
    case Ease::InOutBounce: return run(E::bounceInOut, t);
  }
  // Reached only by a value that is no enumerator, which then eases linearly.
  return t;
}

}  // namespace eng
