/*
 * Checks local time expressed as ticks since 0001-01-01. Expected values come from a separate
 * calendar calculation, itself checked first against two known dates. One test compares the system
 * clock with localtime_r under several TZ values; the other swaps in a manual clock whose lifetime
 * decides which time nowTicks reports.
 */
#include "engine/core/LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Days from 0001-01-01 to the given date in the proleptic Gregorian calendar.
int64_t daysSinceYearOne(int64_t y, int64_t m, int64_t d) {
  // January and February count as months of the year before, which puts the leap day at the end of
  // the counted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March itself gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + 719162;  // days from 1970-01-01, moved to 0001-01-01
}

int64_t ticksOf(int64_t y, int64_t m, int64_t d, int64_t h, int64_t min, int64_t s) {
  return ((daysSinceYearOne(y, m, d) * 24 + h) * 60 * 60 + min * 60 + s) * eng::LocalClock::TicksPerSecond;
}

/// Sets TZ for one test and puts the old value back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(LocalClockTest, TicksCountFromYearOneInLocalTime) {
  EXPECT_EQ(ticksOf(2000, 1, 1, 0, 0, 0), 630'822'816'000'000'000) << "the helper itself";
  EXPECT_EQ(ticksOf(1970, 1, 1, 0, 0, 0), 621'355'968'000'000'000);

  // A POSIX TZ offset is what must be added to local time to get UTC, so XYZ-5:30 runs ahead of
  // UTC and ABC+8 behind.
  for (const char* zone : {"UTC0", "XYZ-5:30", "ABC+8"}) {
    SCOPED_TRACE(zone);
    TimeZone tz(zone);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int64_t expected = ticksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    int64_t got = eng::LocalClock::systemTicks();
    EXPECT_GE(got, expected);
    EXPECT_LT(got, expected + 2 * eng::LocalClock::TicksPerSecond);
  }
  TimeZone india("XYZ-5:30");
  int64_t ahead = eng::LocalClock::systemTicks();
  // Destroyed before india, so it puts back XYZ-5:30 and india then restores the original zone.
  TimeZone utc("UTC0");
  int64_t offset = ahead - eng::LocalClock::systemTicks();
  EXPECT_NEAR(static_cast<double>(offset) / eng::LocalClock::TicksPerSecond, 5.5 * 3600, 2.0);
}

TEST(LocalClockTest, AManualClockStandsInWhileItLives) {
  {
    eng::ManualClock clock(ticksOf(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(eng::LocalClock::nowTicks(), ticksOf(2024, 2, 29, 23, 59, 59));
    clock.advanceSeconds(1.5);
    // 23:59:59 plus 1.5 seconds is half a second past midnight, written as one second past less
    // 5,000,000 ticks.
    EXPECT_EQ(eng::LocalClock::nowTicks(), ticksOf(2024, 3, 1, 0, 0, 1) - 5'000'000);
    clock.set(42);
    EXPECT_EQ(eng::LocalClock::nowTicks(), 42);
  }
  int64_t system = eng::LocalClock::systemTicks();
  int64_t now = eng::LocalClock::nowTicks();
  EXPECT_GE(now, system);
  EXPECT_LT(now - system, eng::LocalClock::TicksPerSecond) << "the system clock is back";
}

}  // namespace
