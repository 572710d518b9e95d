#pragma once

/// Comparisons, rounding and remapping on 32-bit floats.
class FloatEx {
 public:
  /// Never set, so 0; Approx takes its tolerance as an argument instead.
  static inline const float Epsilon = 0;

  /// bottom <= numberToCheck <= top.
  static bool InRange(float numberToCheck, float bottom, float top);
  /// f to the nearest multiple of to; exact halves go to the even multiple (2.5 steps give 2).
  static float RoundTo(float f, float to);
  /// (value - from1) / (to1 - from1) * (to2 - from2) + from2; with clamp, below from2 gives from2,
  /// otherwise above to2 gives to2.
  static float Remap(float value, float from1, float to1, float from2, float to2, bool clamp);
  /// (value - from1) / (to1 - from1) clamped to 0..1.
  static float Remap01(float value, float from1, float to1);
  /// True when x equals y, or their difference is strictly within (|x| + |y| + 10) * epsilon.
  static bool Approx(float x, float y, float epsilon);
};
