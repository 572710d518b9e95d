#pragma once
#include <cstdint>
#include <random>

namespace eng {

/// The one shared, seedable random source of the process.
class Random {
 public:
  /// Reseeds the shared source; the same seed gives the same draws.
  static void seed(int32_t seed);
  /// Uniform integer in [min, max): the upper bound is excluded (min when max <= min).
  static int32_t range(int32_t min, int32_t max);
  /// Uniform float in [min, max]: both bounds can come out.
  static float range(float min, float max);
  /// Uniform float in [0, 1], both ends included.
  static float value();

 private:
  static std::mt19937& engine();
};

}  // namespace eng
