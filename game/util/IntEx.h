#pragma once
#include <cstdint>
#include <string>

/// Number formatting and remapping on 32-bit integers.
class IntEx {
 public:
  /// "1st", "2nd", "11th", "121st"; numbers of 0 or less get no suffix.
  static std::string ToOrdinal(int32_t num);
  /// Short display text: "9,999", "12K", "9,999K", "99M", "2,147M".
  static std::string KiloFormat(int32_t num);
  /// (value - from1) / (to1 - from1) * (to2 - from2) + from2; with clamp, kept within from2..to2.
  static float Remap(int32_t value, float from1, float to1, float from2, float to2, bool clamp);
  /// (value - from1) / (to1 - from1) clamped to 0..1.
  static float Remap01(int32_t value, float from1, float to1);
  /// The number with groups of three digits separated by commas ("-20,000").
  static std::string Grouped(int64_t num);
};
