#include "game/ui/protoui/ScreenTutorialSwipe.h"

#include <gtest/gtest.h>

#include "ProtoUiFixture.h"

namespace protoui_test {
namespace {

using eng::Vec3;

TEST_F(ProtoUiFixture, SwipeStrokesAcrossItsPlaceRestsAtTheEndAndStartsOver) {
  auto* screenObject = world_->createObject("Swipe", canvasObject());
  auto* label = world_->createObject("Label", screenObject)->add<eng::Text>();
  auto* hand = world_->createObject("Hand", screenObject);
  hand->setLocalPosition({100, 20, 0});
  auto* screen = screenObject->add<ScreenTutorialSwipe>();
  screen->tutorialText = label;
  screen->target = hand;
  screen->direction = {1, 0, 0};
  screen->amplitude = 200;
  screen->duration = 0.5f;
  screen->delay = 1;
  const Vec3 start(0, 20, 0), end(200, 20, 0);

  // Frames of 0.125 s: the clock lands on the stroke's quarters exactly.
  auto frame = [&] { world_->runFrame(0.125f); };
  frame();
  EXPECT_EQ(label->text, "Swipe to MOVE");
  // 0.125 s in: u = 0.25, smooth step 0.15625.
  EXPECT_NEAR(hand->localPosition().x, 200 * 0.15625f, 1e-3f);
  frame();
  EXPECT_NEAR(hand->localPosition().x, 100, 1e-3f) << "halfway at half the duration";
  frame();
  frame();
  EXPECT_NEAR(hand->localPosition().x, end.x, 1e-3f) << "the last frame of the stroke lands on its end";
  for (int i = 0; i < 7; ++i) {
    frame();
    EXPECT_EQ(hand->localPosition(), end) << "resting, frame " << i;
  }
  frame();  // 1.5 s: the cycle is over; the countdown restarts and the picture stays this frame
  EXPECT_EQ(hand->localPosition(), end);
  frame();
  EXPECT_NEAR(hand->localPosition().x, 200 * 0.15625f, 1e-3f) << "the next stroke starts from the start point";
  EXPECT_FLOAT_EQ(hand->localPosition().y, start.y);
}

}  // namespace
}  // namespace protoui_test
