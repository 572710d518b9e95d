/*
 * Sends progression, design and resource events through one provider and compares the whole
 * captured log with the exact lines expected, markup included. A change to any label, separator or
 * number format therefore fails the test.
 */
#include "game/monetisation/AnalyticsProviderBase.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

class AnalyticsProviderBaseTest : public test::EngineFixture {};

TEST_F(AnalyticsProviderBaseTest, WritesOneColouredInfoLinePerEvent) {
  auto* p = world_->createObject("Analytics")->add<AnalyticsProviderBase>();
  // Capturing starts before Initialize, and no expected line belongs to that call, so it must log
  // nothing.
  eng::LogCapture log;
  p->Initialize();
  p->ProgressionEvent(ProgressionStatus::Complete, "Level 7");
  // A status without a name is written as its number, here 9.
  p->ProgressionEvent(static_cast<ProgressionStatus>(9), "Level 8");
  p->DesignEvent("GameLaunched");
  p->DesignEvent("Levels:7:Completed", 83.25f);
  // Zero still prints its value, unlike the event sent without one; 0.1 must show no float
  // rounding digits and 100000 no exponent.
  p->DesignEvent("Session:0:Started", 0.0f);
  p->DesignEvent("Interstitials:ShowSucceeded", 0.1f);
  p->DesignEvent("Session:3:Played", 100000.0f);
  p->ResourceEvent(ResourceFlowType::Sink, 500, "Coins", "Rope", "random");
  p->ResourceEvent(ResourceFlowType::Source, -3, "Gems", "", "");

  std::vector<std::string> expected = {
      "<color=#3399ff><b>[Analytics Progression]: </b>Complete, Progression: Level 7</color>",
      "<color=#3399ff><b>[Analytics Progression]: </b>9, Progression: Level 8</color>",
      "<color=#3399ff><b>[Analytics Design]: </b>GameLaunched</color>",
      "<color=#3399ff><b>[Analytics Design]: </b>Levels:7:Completed, Value: 83.25</color>",
      "<color=#3399ff><b>[Analytics Design]: </b>Session:0:Started, Value: 0</color>",
      "<color=#3399ff><b>[Analytics Design]: </b>Interstitials:ShowSucceeded, Value: 0.1</color>",
      "<color=#3399ff><b>[Analytics Design]: </b>Session:3:Played, Value: 100000</color>",
      "<color=#3399ff><b>[Analytics Resource]: </b>Type Sink, Currency: Coins, Amount: 500, Type: Rope, Id: random</color>",
      "<color=#3399ff><b>[Analytics Resource]: </b>Type Source, Currency: Gems, Amount: -3, Type: , Id: </color>",
  };
  EXPECT_EQ(log.texts(), expected);
  // With texts and order already matched, an Info count equal to the list's size, nine, shows that
  // no line used another level.
  EXPECT_EQ(log.count(eng::LogLevel::Info), static_cast<int>(expected.size()));
}

}  // namespace
