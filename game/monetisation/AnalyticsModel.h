#pragma once
#include <cstdint>

#include "game/core/HyperModel.h"

/// The analytics hub's persistent counters and timestamps (local-clock ticks), so that the
/// first-launch event, the numbered sessions and the level timings stay right across restarts.
/// Every member is saved; GameLauched keeps the spelling its save files have always used.
class AnalyticsModel : public HyperModel {
 public:
  ENG_REFLECTED();

  bool GameLauched = false;
  int64_t GameLauchedTime = 0;
  /// Sessions ended so far; stops at 100.
  int32_t NumSessions = 0;
  int64_t LastOnlineTime = 0;
  /// -1 while no session start is recorded.
  int64_t SessionStartTime = -1;
  bool CurrentLevelStarted = false;
  int64_t CurrentLevelStartTime = 0;
  /// Seconds played in the failed attempts at the current level.
  double CurrentLevelTotalPlaytime = 0;
  bool FirstTakenRewardedEver = false;

  void Reset() override;

  /// Minutes from LastOnlineTime to now; 0 when no session ever ended.
  double OfflineTimeMinutes() const;
  /// Seconds from SessionStartTime to now; 0 when no session start is recorded.
  double SessionLength() const;
  /// Wall-clock seconds since the first launch (not play time).
  double TotalGameplayTimeSinceFirstLaunch() const;

  /// Seconds from one local-clock moment to another; negative when the clock went back.
  static double secondsBetween(int64_t fromTicks, int64_t toTicks);
};
