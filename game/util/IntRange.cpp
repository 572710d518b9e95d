/*
 * Builds the reflection table for min and max once, draws from the shared random source, and
 * clamps with the lower bound tested first.
 */
#include "game/util/IntRange.h"

#include "engine/core/Random.h"
#include "engine/core/Type.h"

const eng::TypeInfo& IntRange::staticType() {
  static const eng::TypeInfo& t = eng::describe<IntRange>("IntRange").field<&IntRange::min>().field<&IntRange::max>().done();
  return t;
}

int32_t IntRange::Random() const { return eng::Random::range(min, max); }

int32_t IntRange::ClampValue(int32_t value) const { return value < min ? min : (value > max ? max : value); }
