/*
 * Loads small scenes from text and checks which component switches AssertionCheck reports as left
 * on. Each scene is given a path as well as a name, since findings start their location with that
 * path. The cases cover switches on, switches off, an inactive object and the developer console.
 */
#include "game/devtools/AssertionCheck.h"

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "support/EngineFixture.h"

namespace {

class AssertionCheckTest : public test::EngineFixture {
 protected:
  // The game's types are registered before a scene is loaded, because the scene text refers to
  // components by type name.
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameTypes();
  }
};

TEST_F(AssertionCheckTest, ReportsEachSwitchLeftOnAndNothingWhenAllAreSafe) {
  world_->loadSceneFromText(R"({"objects":[
      {"name":"Core","components":[{"type":"HyperCore","Debug":true}]},
      {"name":"Loader","active":false,"components":[{"type":"HyperLoader","LoadDevLevel":true}]},
      {"name":"Ads","components":[{"type":"Rewarded","Debug":false}]}]})",
                            "Unsafe", "scenes/Unsafe.json");
  auto findings = AssertionCheck::checkLoadedScenes(*world_);
  // Three components are loaded but two findings are expected: Core and Loader have a switch set
  // to true, while the Debug of Ads is already false.
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].where, "scenes/Unsafe.json: object 'Core', component HyperCore");
  // The value is reported as "True" with a capital, although the scene text spells it true.
  EXPECT_EQ(findings[0].problem, "Debug must be false, is True");
  EXPECT_EQ(findings[1].where, "scenes/Unsafe.json: object 'Loader', component HyperLoader") << "an inactive object still ships";
}

TEST_F(AssertionCheckTest, AnEnabledDeveloperConsoleIsASwitchLeftOn) {
  world_->loadSceneFromText(R"({"objects":[{"name":"DeveloperConsole","components":[{"type":"UAConsole","Enabled":true}]},
      {"name":"Quiet","components":[{"type":"UAConsole","Enabled":false}]}]})",
                            "Console", "scenes/Console.json");
  auto findings = AssertionCheck::checkLoadedScenes(*world_);
  // Both consoles are active objects, so it is the Enabled value alone that separates the reported
  // one from Quiet.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].where, "scenes/Console.json: object 'DeveloperConsole', component UAConsole");
  EXPECT_EQ(findings[0].problem, "Enabled must be false, is True");
}

TEST_F(AssertionCheckTest, SafeValuesPass) {
  world_->loadSceneFromText(R"({"objects":[{"name":"Core","components":[{"type":"HyperCore","Debug":false}]}]})", "Safe",
                            "scenes/Safe.json");
  EXPECT_TRUE(AssertionCheck::checkLoadedScenes(*world_).empty());
}

}  // namespace
