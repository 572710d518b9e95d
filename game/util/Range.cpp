/*
 * Describes min and max for reflection on first call; clamping tests the lower bound first, and a
 * NaN value passes through unchanged.
 */
#include "game/util/Range.h"

#include "engine/core/Random.h"
#include "engine/core/Type.h"

const eng::TypeInfo& Range::staticType() {
  static const eng::TypeInfo& t = eng::describe<Range>("Range").field<&Range::min>().field<&Range::max>().done();
  return t;
}

float Range::Random() const { return eng::Random::range(min, max); }

float Range::ClampValue(float value) const { return value < min ? min : (value > max ? max : value); }
