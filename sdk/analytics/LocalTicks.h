#pragma once
#include <cstdint>

namespace analyticsservice {

/// The device's local clock in 100-nanosecond ticks since 0001-01-01 00:00, local time.
class LocalTicks {
 public:
  static constexpr std::int64_t PerSecond = 10'000'000;
  /// Ticks at 1970-01-01 00:00, the start of the system clock's count.
  static constexpr std::int64_t UnixEpoch = 621'355'968'000'000'000;
  /// Now, in local time.
  static std::int64_t now();
};

}  // namespace analyticsservice
