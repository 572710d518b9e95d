#pragma once
#include <cstdint>
#include <functional>

namespace eng {

/// The local date and time as 100-nanosecond ticks since 0001-01-01 00:00 local time.
class LocalClock {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  /// Ticks of now, from the injected source when one is set.
  static int64_t nowTicks();
  /// Replaces the clock (tests); an empty function restores the system clock.
  static void inject(std::function<int64_t()> source);
  /// Ticks of the system clock, local time.
  static int64_t systemTicks();
};

/// A clock for tests: starts at a fixed date and moves only when told to.
class ManualClock {
 public:
  explicit ManualClock(int64_t startTicks = 638'000'000'000'000'000);
  ~ManualClock();
  // The injected source points at this object: a copy would leave it dangling.
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  void advanceSeconds(double s) { ticks_ += static_cast<int64_t>(s * LocalClock::TicksPerSecond); }
  void set(int64_t ticks) { ticks_ = ticks; }
  int64_t ticks() const { return ticks_; }

 private:
  int64_t ticks_;
};

}  // namespace eng
