/*
 * Follows the swerving hint for three seconds, comparing the picture with the curve's formula in
 * each frame and collecting its extremes to check the overall shape and centre.
 */
#include "game/ui/protoui/ScreenTutorialSwerve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ProtoUiFixture.h"
#include "engine/core/Time.h"

namespace protoui_test {
namespace {

TEST_F(ProtoUiFixture, SwerveDrawsAFigureOfEightFourRadiiWide) {
  auto* screenObject = world_->createObject("Swerve", canvasObject());
  auto* label = world_->createObject("Label", screenObject)->add<eng::Text>();
  eng::RectTransform* hand = box("Hand", {30, 200}, {100, 100}, screenObject);
  auto* screen = screenObject->add<ScreenTutorialSwerve>();
  screen->tutorialText = label;
  screen->target = &hand->object();
  screen->message = "Follow the hand";
  screen->radius = 50;
  screen->speed = 3;
  frames(1);
  EXPECT_EQ(label->text, "Follow the hand");

  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // Three seconds at speed 3 cover more than one loop (2π / 3 s).
  for (int i = 0; i < 180; ++i) {
    frames(1);
    float t = static_cast<float>(eng::Time::gameTime()) * 3;
    // Shrinks the curve towards its crossing: at t = 0 it is 2 / 2 = 1 and x = 30 + 100 = 130, at
    // t = π/2 it is 2 / 4 = 0.5 and x = 30, at t = π x = -70. That makes the width 200, four
    // radii.
    float k = 2 / (3 - std::cos(2 * t));
    eng::Vec2 p = hand->anchoredPosition;
    ASSERT_NEAR(p.x, 30 + 2 * 50 * k * std::cos(t), 1e-2f);
    ASSERT_NEAR(p.y, 200 + 50 * k * std::sin(2 * t), 1e-2f);
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(maxX - minX, 4 * 50, 1.0f);
  EXPECT_NEAR((maxX + minX) / 2, 30, 1.0f) << "centred on where the picture was placed";
  EXPECT_NEAR((maxY + minY) / 2, 200, 1.0f);
  // The height is only about 71, since k sin(2t) peaks near 0.707.
  EXPECT_LT(maxY - minY, maxX - minX) << "lying on its side";
}

}  // namespace
}  // namespace protoui_test
