/*
 * Gives local time as a tick count from one replaceable process-wide source, falling back to the
 * system clock when none is set.
 */
#include "engine/core/LocalClock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {
std::function<int64_t()>& source() {
  static std::function<int64_t()> s;
  return s;
}
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

int64_t LocalClock::systemTicks() {
  auto now = std::chrono::system_clock::now();
  auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
  // A tick is 100 ns, so one second of nanoseconds, 1,000,000,000, becomes 10,000,000 ticks.
  return UnixEpochTicks + since / 100 + offset;
}

int64_t LocalClock::nowTicks() { return source() ? source()() : systemTicks(); }

void LocalClock::inject(std::function<int64_t()> s) { source() = std::move(s); }

ManualClock::ManualClock(int64_t startTicks) : ticks_(startTicks) {
  // The callback holds this, so the object must stay at its address until its destructor clears
  // the source.
  LocalClock::inject([this] { return ticks_; });
}

ManualClock::~ManualClock() { LocalClock::inject({}); }

}  // namespace eng
