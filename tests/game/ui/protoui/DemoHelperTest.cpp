/*
 * Loads small scenes from JSON text and taps a button whose authored call list first asks the
 * DemoHelper for the swerve hint and then calls a probe. One test adds a kit with three hint
 * screens and looks at which of them is active. The other leaves the kit out and checks that the
 * failure is logged.
 */
#include "game/ui/protoui/DemoHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "ProtoUiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/protoui/ProtoUIManager.h"

namespace protoui_test {
namespace {

/// A demonstration button that asks for the swerve hint, then pokes the probe.
std::string demoScene(const std::string& kit) {
  // The kit text is spliced in behind the Canvas object, still inside the array, so a kit that is
  // not empty has to begin with its own comma.
  return R"({"objects": [
    {"name": "Demo", "id": "demo", "components": [{"type": "DemoHelper"}]},
    {"name": "Probe", "id": "probe", "components": [{"type": "ProtoCallProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "DemoButton", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
        {"type": "Button", "onClick": [
          {"target": {"ref": "demo", "component": "DemoHelper"}, "method": "ShowSwerveTutorial"},
          {"target": {"ref": "probe", "component": "ProtoCallProbe"}, "method": "Called"}]}]}]})" +
         kit + R"(
  ]})";
}

class DemoHelperTest : public ProtoUiFixture {
 protected:
  void tapDemoButton() {
    eng::Vec2 at = named("DemoButton")->get<eng::RectTransform>()->screenCentre();
    // Press and release are two frames at the same point; together they make the click that runs
    // the onClick list.
    pointer(true, at);
    pointer(false, at);
  }
};

TEST_F(DemoHelperTest, ButtonShowsTheHintThroughTheKit) {
  const std::string kit = R"(,
    {"name": "Kit", "components": [{"type": "ProtoUIManager"}], "children": [
      {"name": "Slide", "components": [{"type": "RectTransform"}, {"type": "ScreenTutorialSlide"}]},
      {"name": "Swerve", "components": [{"type": "RectTransform"}, {"type": "ScreenTutorialSwerve"}]},
      {"name": "Swipe", "components": [{"type": "RectTransform"}, {"type": "ScreenTutorialSwipe"}]}]})";
  ASSERT_NE(world_->loadSceneFromText(demoScene(kit), "Demo"), nullptr);
  frames(1);
  tapDemoButton();
  EXPECT_TRUE(named("Swerve")->activeSelf());
  EXPECT_FALSE(named("Slide")->activeSelf());
}

TEST_F(DemoHelperTest, ButtonWithoutAKitInTheSceneReportsItAndTheGameGoesOn) {
  // The capture has to exist before the tap, since it is read afterwards for the message.
  eng::LogCapture log;
  ASSERT_NE(world_->loadSceneFromText(demoScene(""), "Demo"), nullptr);
  frames(1);
  tapDemoButton();
  EXPECT_TRUE(log.contains("You need to place 'ProtoUIManager' prefab into scene")) << ::testing::PrintToString(log.texts());
  EXPECT_EQ(world_->find<CallProbe>()->calls, 1) << "the entry after the failing one still runs";
  frames(2);
}

}  // namespace
}  // namespace protoui_test
