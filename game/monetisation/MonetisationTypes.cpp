/*
 * Calls staticType on the ad, analytics and cover components and on the saved counters model
 * purely for the side effect of describing them; the returned references are dropped.
 */
#include "game/monetisation/MonetisationTypes.h"

#include "game/monetisation/AdCover.h"
#include "game/monetisation/AdProviderBase.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/AnalyticsModel.h"
#include "game/monetisation/AnalyticsProviderBase.h"
#include "game/monetisation/HyperAnalytics.h"
#include "game/monetisation/HyperRewarded.h"
#include "game/monetisation/PelkoProvider.h"
#include "game/monetisation/RemoteAnalyticsProvider.h"
#include "game/monetisation/Rewarded.h"

// PelkoProvider's table, for one, is a function-local static, so a repeated call finds it built.
void registerMonetisationTypes() {
  AdProviderBase::staticType();
  PelkoProvider::staticType();
  Rewarded::staticType();
  HyperRewarded::staticType();
  AnalyticsModel::staticType();
  Analytics::staticType();
  AnalyticsProviderBase::staticType();
  RemoteAnalyticsProvider::staticType();
  HyperAnalytics::staticType();
  AdCover::staticType();
}
