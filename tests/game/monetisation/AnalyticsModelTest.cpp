#include "game/monetisation/AnalyticsModel.h"

#include <gtest/gtest.h>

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

TEST_F(AnalyticsModelTest, DerivedDurations) {
  model.Reset();
  int64_t now = clock.ticks();
  EXPECT_EQ(model.OfflineTimeMinutes(), 0.0);  // never quit
  EXPECT_EQ(model.SessionLength(), 0.0);       // -1: no session start recorded
  model.SessionStartTime = 0;
  EXPECT_EQ(model.SessionLength(), 0.0);

  model.LastOnlineTime = now - 90 * Second;
  model.SessionStartTime = now - 45 * Second / 10;
  model.GameLauchedTime = now - 3600 * Second;
  EXPECT_DOUBLE_EQ(model.OfflineTimeMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(model.SessionLength(), 4.5);
  EXPECT_DOUBLE_EQ(model.TotalGameplayTimeSinceFirstLaunch(), 3600.0);

  // A clock set back gives negative durations, sent as they are.
  clock.set(now - 200 * Second);
  EXPECT_DOUBLE_EQ(model.SessionLength(), -195.5);
  EXPECT_LT(model.OfflineTimeMinutes(), 0.0);
}

}  // namespace
