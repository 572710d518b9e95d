/*
 * Stores raw ticks and derives durations from them on demand, so nothing has to be updated while
 * time passes. The analytics hub writes the fields, and the three duration methods compare a
 * stored moment with the current clock through secondsBetween. Zero or -1 in a timestamp can mean
 * that nothing was recorded, which two of those methods check first.
 */
#include "game/monetisation/AnalyticsModel.h"

#include "engine/core/LocalClock.h"
#include "engine/core/Type.h"
#include "game/core/SaveMeAttribute.h"

const eng::TypeInfo& AnalyticsModel::staticType() {
  // The fields carry the save attribute; the durations are listed as properties without it, since
  // they are computed from those fields.
  static const eng::TypeInfo& t = eng::describe<AnalyticsModel>("AnalyticsModel")
                                      .base<HyperModel>()
                                      .field<&AnalyticsModel::GameLauched>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::GameLauchedTime>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::NumSessions>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::LastOnlineTime>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::SessionStartTime>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::CurrentLevelStarted>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::CurrentLevelStartTime>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::CurrentLevelTotalPlaytime>(SaveMeAttribute{})
                                      .field<&AnalyticsModel::FirstTakenRewardedEver>(SaveMeAttribute{})
                                      .property<&AnalyticsModel::OfflineTimeMinutes>()
                                      .property<&AnalyticsModel::SessionLength>()
                                      .property<&AnalyticsModel::TotalGameplayTimeSinceFirstLaunch>()
                                      .done();
  return t;
}

void AnalyticsModel::Reset() {
  // These values match the member initialisers, so a reset model equals a new one; keep the two in
  // step.
  GameLauched = false;
  GameLauchedTime = 0;
  NumSessions = 0;
  LastOnlineTime = 0;
  SessionStartTime = -1;
  CurrentLevelStarted = false;
  CurrentLevelStartTime = 0;
  CurrentLevelTotalPlaytime = 0;
  FirstTakenRewardedEver = false;
}

double AnalyticsModel::secondsBetween(int64_t fromTicks, int64_t toTicks) {
  // A saved time far from now (a damaged or hostile file) would overflow the 64-bit difference;
  // doubles then give a defined, if coarse, answer.
  int64_t ticks = 0;
  // The builtin returns true when the subtraction overflows, and only then are the operands
  // converted first, which loses precision for large tick counts.
  double difference = __builtin_sub_overflow(toTicks, fromTicks, &ticks)
                          ? static_cast<double>(toTicks) - static_cast<double>(fromTicks)
                          : static_cast<double>(ticks);
  // Dividing as double keeps fractions of a second.
  return difference / static_cast<double>(eng::LocalClock::TicksPerSecond);
}

double AnalyticsModel::OfflineTimeMinutes() const {
  if (LastOnlineTime == 0) return 0;
  // A gap of 90 seconds gives 1.5; a clock set back gives a negative value.
  return secondsBetween(LastOnlineTime, eng::LocalClock::nowTicks()) / 60.0;
}

double AnalyticsModel::SessionLength() const {
  // Covers both 0 and the -1 that Reset writes.
  if (SessionStartTime <= 0) return 0;
  return secondsBetween(SessionStartTime, eng::LocalClock::nowTicks());
}

double AnalyticsModel::TotalGameplayTimeSinceFirstLaunch() const {
  // Has no check for an unset time: until GameLauchedTime is written, the result counts from tick
  // 0.
  return secondsBetween(GameLauchedTime, eng::LocalClock::nowTicks());
}
