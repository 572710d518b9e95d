/*
 * Checks that the safe area and orientation are derived from the window until a value is reported,
 * and that the reported value then wins.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using eng::Rect;
using eng::Screen;
using eng::ScreenOrientation;

class ScreenArea : public test::UiFixture {};

TEST_F(ScreenArea, SafeAreaIsTheWholeWindowUntilReported) {
  setScreen({720, 1280});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
  Screen::setSafeArea({0, 60, 720, 1160});
  setScreen({1080, 1920});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 720, 1160)) << "a reported area stays until the next report";
  // Drops the reported area, so the current window counts again.
  Screen::reset();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));
}

TEST_F(ScreenArea, OrientationFollowsTheWindowUnlessReported) {
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  setScreen({1920, 1080});
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  Screen::setOrientation(ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
  // Auto withdraws the report; the window is still 1920 x 1080, so landscape returns.
  Screen::setOrientation(ScreenOrientation::Auto);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
