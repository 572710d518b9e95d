#include "sdk/analytics/LocalTicks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {
using analyticsservice::LocalTicks;

TEST(LocalTicks, CountsHundredNanosecondsSinceYearOneInLocalTime) {
  auto unixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::int64_t utcTicks = LocalTicks::UnixEpoch + unixNs / 100;
  std::int64_t local = LocalTicks::now();
  // Local time differs from UTC by the zone offset only: at most 14 hours on this planet. A wrong
  // unit or epoch is off by years.
  EXPECT_LE(std::llabs(local - utcTicks), (14 * 3600 + 5) * LocalTicks::PerSecond);
  // 2020-01-01 00:00 as ticks: a fixed point that catches a wrong epoch constant.
  EXPECT_EQ(LocalTicks::UnixEpoch + 1'577'836'800LL * LocalTicks::PerSecond, 637'134'336'000'000'000LL);
}

}  // namespace
