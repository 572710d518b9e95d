/*
 * Gives a 1080 by 1920 screen different safe areas in pixels and checks, after a frame, that the
 * panel's anchors are the matching fractions of the screen. fitter() creates the panel that
 * expectAnchors() reads, so it has to be called first. The safe area and orientation are global
 * state, which the fixture's TearDown resets.
 */
#include "game/ui/protoui/SafeArea.h"

#include <gtest/gtest.h>

#include "ProtoUiFixture.h"
#include "engine/core/Log.h"

namespace protoui_test {
namespace {

using eng::Rect;
using eng::Screen;
using eng::ScreenOrientation;
using eng::Vec2;

class SafeAreaTest : public ProtoUiFixture {
 protected:
  // The flags are set before a frame runs, so the first fit already respects them.
  SafeArea* fitter(bool ignoreHorizontal, bool ignoreVertical) {
    panel = box("Panel", {0, 0}, {0, 0});
    auto* s = panel->object().add<SafeArea>();
    s->ignoreHorizontal = ignoreHorizontal;
    s->ignoreVertical = ignoreVertical;
    return s;
  }
  void expectAnchors(Vec2 min, Vec2 max) {
    EXPECT_NEAR(panel->anchorMin.x, min.x, 1e-5f);
    EXPECT_NEAR(panel->anchorMin.y, min.y, 1e-5f);
    EXPECT_NEAR(panel->anchorMax.x, max.x, 1e-5f);
    EXPECT_NEAR(panel->anchorMax.y, max.y, 1e-5f);
  }
  eng::RectTransform* panel = nullptr;
};

TEST_F(SafeAreaTest, PanelIsAnchoredToTheSafeAreaUnlessAnAxisIsIgnored) {
  // A notch of 108 px at the top and a home bar of 54 px at the bottom, 27 px side margins.
  const Rect notched(27, 54, 1026, 1758);
  // Margins become fractions measured from the bottom left: 27 / 1080 = 0.025, 54 / 1920 =
  // 0.028125, (27 + 1026) / 1080 = 0.975 and (54 + 1758) / 1920 = 0.94375. An ignored axis spans 0
  // to 1.
  struct Case {
    bool ignoreHorizontal, ignoreVertical;
    Vec2 min, max;
  };
  const Case cases[] = {
      {false, false, {0.025f, 0.028125f}, {0.975f, 0.94375f}},
      {true, false, {0, 0.028125f}, {1, 0.94375f}},
      {false, true, {0.025f, 0}, {0.975f, 1}},
      {true, true, {0, 0}, {1, 1}},
  };
  Screen::setSafeArea(notched);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ignore horizontal " << c.ignoreHorizontal << ", vertical " << c.ignoreVertical);
    fitter(c.ignoreHorizontal, c.ignoreVertical);
    frames(1);
    expectAnchors(c.min, c.max);
    if (c.ignoreHorizontal && c.ignoreVertical) {
      const Rect r = panel->worldRect();
      EXPECT_EQ(r, Rect(0, 0, 1080, 1920)) << "the panel covers the whole screen";
    }
    // Each case gets a new panel, so anchors left by the previous one cannot pass for its result.
    world_->destroyNow(&panel->object());
  }
}

TEST_F(SafeAreaTest, ReappliesOnlyWhenTheAreaScreenOrOrientationChanges) {
  fitter(false, false);
  Screen::setSafeArea({0, 0, 1080, 1800});
  frames(1);
  // 1800 / 1920 = 0.9375.
  expectAnchors({0, 0}, {1, 0.9375f});
  // A layout change made by hand stays while nothing about the screen changes...
  panel->anchorMax = {0.5f, 0.5f};
  frames(5);
  expectAnchors({0, 0}, {0.5f, 0.5f});
  // ...and a rotation applies the safe area again, once.
  Screen::setOrientation(ScreenOrientation::PortraitUpsideDown);
  frames(1);
  expectAnchors({0, 0}, {1, 0.9375f});
  panel->anchorMax = {0.5f, 0.5f};
  frames(5);
  expectAnchors({0, 0}, {0.5f, 0.5f});
  // A new screen size does too.
  world_->input().setScreenSize({1080, 2160});
  Screen::setSafeArea({0, 0, 1080, 2160});
  frames(1);
  expectAnchors({0, 0}, {1, 1});
}

TEST_F(ProtoUiFixture, SafeAreaWithoutARectangleIsReportedAndRemoved) {
  eng::LogCapture log;
  auto* o = world_->createObject("Loose panel");
  o->add<SafeArea>();
  // Turns false once the object is destroyed, where the raw pointer would dangle.
  eng::Ref<eng::SceneObject> ref(o);
  frames(2);
  // The whole list is compared, so two frames must give exactly one report.
  EXPECT_EQ(log.texts(eng::LogLevel::Error),
            std::vector<std::string>{"Cannot apply the safe area: no rectangle transform found on Loose panel"});
  EXPECT_FALSE(ref) << "the object is destroyed";
}

TEST_F(SafeAreaTest, ScreenWithoutAreaLeavesThePanelUntilItHasOne) {
  fitter(false, false);
  world_->input().setScreenSize({0, 0});
  frames(2);
  // The anchors a new element starts with; dividing by a zero screen size would not give usable
  // ones.
  EXPECT_EQ(panel->anchorMin, Vec2(0.5f, 0.5f)) << "no fractions of an empty screen";
  world_->input().setScreenSize({1080, 1920});
  frames(1);
  // No safe area was set in this test, so the whole screen counts as safe.
  expectAnchors({0, 0}, {1, 1});
}

}  // namespace
}  // namespace protoui_test
