#include "engine/core/Random.h"

#include <algorithm>

namespace eng {

std::mt19937& Random::engine() {
  static std::mt19937 e(12345u);
  return e;
}

void Random::seed(int32_t s) { engine().seed(static_cast<uint32_t>(s)); }

int32_t Random::range(int32_t min, int32_t max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
  return static_cast<int32_t>(d(engine()));
}

float Random::value() {
  // 24 bits of the draw over 2^24 - 1, so both 0 and 1 are reachable.
  uint32_t bits = engine()() >> 8;
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::range(float min, float max) {
  // Rounding in min + (max - min) * t can step one ulp past max; the ends are promised.
  float v = min + (max - min) * value();
  float lo = std::min(min, max), hi = std::max(min, max);
  return std::clamp(v, lo, hi);
}

}  // namespace eng
