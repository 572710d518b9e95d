/*
 * Checks the saved form of the analytics counters and the durations worked out from them. Times
 * are 64-bit tick counts, and the durations compare a stored time with the current clock, in
 * seconds except for the offline time, which is in minutes. The fixture tests pin the clock by
 * hand, while the range test runs on the clock as it is and so uses wide bounds.
 */
#include "game/monetisation/AnalyticsModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "game/core/SaveMeEx.h"
#include "support/EngineFixture.h"

namespace {
constexpr int64_t Second = eng::LocalClock::TicksPerSecond;

class AnalyticsModelTest : public test::EngineFixture {
 protected:
  AnalyticsModel model;
  eng::ManualClock clock;
  void SetUp() override {
    EngineFixture::SetUp();
    model.setAssetName("Analytics Model");
  }
};

TEST_F(AnalyticsModelTest, EveryMemberIsSavedInNameOrderAndComesBack) {
  model.Reset();
  EXPECT_TRUE(SaveMeEx::SaveMe(model));
  // Only SessionStartTime differs from zero after a reset.
  EXPECT_EQ(eng::Files::readText(SaveMeEx::GetSavePath(model)), "{\"SessionStartTime\":-1}");

  model.GameLauched = true;
  model.GameLauchedTime = 638000000000000000;
  model.NumSessions = 3;
  model.LastOnlineTime = 638000000100000000;
  model.SessionStartTime = 638000000200000000;
  model.CurrentLevelStarted = true;
  model.CurrentLevelStartTime = 638000000300000000;
  model.CurrentLevelTotalPlaytime = 12.25;
  model.FirstTakenRewardedEver = true;
  EXPECT_TRUE(SaveMeEx::SaveMe(model));
  EXPECT_EQ(eng::Files::readText(SaveMeEx::GetSavePath(model)),
            "{\"CurrentLevelStarted\":true,\"CurrentLevelStartTime\":638000000300000000,"
            "\"CurrentLevelTotalPlaytime\":12.25,\"FirstTakenRewardedEver\":true,\"GameLauched\":true,"
            "\"GameLauchedTime\":638000000000000000,\"LastOnlineTime\":638000000100000000,\"NumSessions\":3,"
            "\"SessionStartTime\":638000000200000000}");

  // A second instance with the same asset name resolves to the same save path, so its values can
  // only have come from the file.
  AnalyticsModel loaded;
  loaded.setAssetName("Analytics Model");
  SaveMeEx::LoadMe(loaded);
  EXPECT_TRUE(loaded.GameLauched);
  EXPECT_EQ(loaded.GameLauchedTime, model.GameLauchedTime);
  EXPECT_EQ(loaded.NumSessions, 3);
  EXPECT_EQ(loaded.LastOnlineTime, model.LastOnlineTime);
  EXPECT_EQ(loaded.SessionStartTime, model.SessionStartTime);
  EXPECT_TRUE(loaded.CurrentLevelStarted);
  EXPECT_EQ(loaded.CurrentLevelStartTime, model.CurrentLevelStartTime);
  EXPECT_EQ(loaded.CurrentLevelTotalPlaytime, 12.25);
  EXPECT_TRUE(loaded.FirstTakenRewardedEver);
}

// A last online time of zero, or a session start of zero or below, counts as not recorded and
// gives a duration of 0 instead of the time since tick zero.
TEST_F(AnalyticsModelTest, DerivedDurations) {
  model.Reset();
  int64_t now = clock.ticks();
  EXPECT_EQ(model.OfflineTimeMinutes(), 0.0);  // never quit
  EXPECT_EQ(model.SessionLength(), 0.0);       // -1: no session start recorded
  model.SessionStartTime = 0;
  EXPECT_EQ(model.SessionLength(), 0.0);

  model.LastOnlineTime = now - 90 * Second;
  // Multiplying before dividing keeps 4.5 seconds exact in whole ticks.
  model.SessionStartTime = now - 45 * Second / 10;
  model.GameLauchedTime = now - 3600 * Second;
  EXPECT_DOUBLE_EQ(model.OfflineTimeMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(model.SessionLength(), 4.5);
  EXPECT_DOUBLE_EQ(model.TotalGameplayTimeSinceFirstLaunch(), 3600.0);

  // A clock set back gives negative durations, sent as they are.
  clock.set(now - 200 * Second);
  // The clock now reads 200 seconds before the old now and the session began 4.5 seconds before
  // it, so -200 + 4.5 = -195.5.
  EXPECT_DOUBLE_EQ(model.SessionLength(), -195.5);
  EXPECT_LT(model.OfflineTimeMinutes(), 0.0);
}

TEST(AnalyticsModelTimes, TimesAtTheEndsOfTheSixtyFourBitRangeGiveFiniteDurations) {
  AnalyticsModel m;
  m.GameLauchedTime = INT64_MIN;
  // The distance from the lowest value to a positive now exceeds 2^63 ticks, which a signed 64-bit
  // subtraction cannot hold.
  double total = m.TotalGameplayTimeSinceFirstLaunch();
  EXPECT_TRUE(std::isfinite(total));
  EXPECT_GT(total, 9.2e11) << "about 2^63 ticks of 100 ns lie between then and now";
  m.GameLauchedTime = INT64_MAX;
  // Now is itself far above zero, so the result is smaller in size than the full 9.2e11 seconds.
  EXPECT_LT(m.TotalGameplayTimeSinceFirstLaunch(), -8e11);
  m.LastOnlineTime = INT64_MIN;
  EXPECT_GT(m.OfflineTimeMinutes(), 1.5e10);
  // The whole range spans 2^64 - 1 ticks, and at 10,000,000 ticks a second the division by 1e7
  // gives seconds.
  EXPECT_EQ(AnalyticsModel::secondsBetween(INT64_MIN, INT64_MAX), 18446744073709551615.0 / 1e7);
  EXPECT_EQ(AnalyticsModel::secondsBetween(10'000'000, 30'000'000), 2.0);
  EXPECT_EQ(AnalyticsModel::secondsBetween(0, INT64_MAX), 9223372036854775807.0 / 1e7) << "the widest exact difference";
}

}  // namespace
