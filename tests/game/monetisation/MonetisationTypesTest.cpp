/*
 * Checks the reflection data of the monetisation types: that each can be found by name and
 * created, and that the debug switches carry a marker expecting them to be off.
 */
#include "game/monetisation/MonetisationTypes.h"

#include <gtest/gtest.h>

#include "engine/core/Type.h"
#include "game/devtools/AssertAttribute.h"

namespace {

TEST(MonetisationTypes, EveryTypeIsRegisteredForScenes) {
  registerMonetisationTypes();
  for (const char* name : {"AdProviderBase", "PelkoProvider", "Rewarded", "HyperRewarded", "Analytics", "AnalyticsModel",
                           "AnalyticsProviderBase", "RemoteAnalyticsProvider", "HyperAnalytics"}) {
    const eng::TypeInfo* t = eng::TypeRegistry::find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->creatable()) << name;
  }
}

TEST(MonetisationTypes, DebugSwitchesRecordTheirSafeValueFalse) {
  // Registers again here so the test also passes when run alone.
  registerMonetisationTypes();
  for (const char* type : {"Rewarded", "Analytics"}) {
    const eng::FieldInfo* debug = eng::TypeRegistry::find(type)->field("Debug");
    ASSERT_NE(debug, nullptr) << type;
    const auto* mark = debug->marker<AssertAttribute>();
    ASSERT_NE(mark, nullptr) << type;
    // The condition alone says what is expected, so the marker has no comparison value.
    EXPECT_EQ(mark->Type(), AssertionConditionType::False) << type;
    EXPECT_TRUE(eng::isNone(mark->Value())) << type;
  }
}

}  // namespace
