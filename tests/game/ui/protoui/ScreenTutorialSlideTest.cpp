/*
 * Checks the sliding hint by computing the picture's expected place from the game clock and
 * comparing it after every few frames. SetUp() places the picture at (10, -50), which is the
 * middle of the swing and not one of its ends.
 */
#include "game/ui/protoui/ScreenTutorialSlide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ProtoUiFixture.h"
#include "engine/core/Time.h"

namespace protoui_test {
namespace {

using eng::Vec3;

class ScreenTutorialSlideTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    screenObject = world_->createObject("Slide", canvasObject());
    label = world_->createObject("Label", screenObject)->add<eng::Text>();
    hand = world_->createObject("Hand", screenObject);
    hand->setLocalPosition({10, -50, 0});
    screen = screenObject->add<ScreenTutorialSlide>();
    screen->tutorialText = label;
    screen->target = hand;
    screen->axis = {0, 1, 0};
    screen->amplitude = 40;
    screen->speed = 2;
  }
  eng::SceneObject* screenObject = nullptr;
  eng::Text* label = nullptr;
  eng::SceneObject* hand = nullptr;
  ScreenTutorialSlide* screen = nullptr;
};

TEST_F(ScreenTutorialSlideTest, SwingsAlongTheAxisWithGameTime) {
  frames(1);
  EXPECT_EQ(label->text, "Slide to MOVE");
  for (int i = 0; i < 5; ++i) {
    frames(7);
    float t = static_cast<float>(eng::Time::gameTime());
    // With amplitude 40 and speed 2 the height is -50 + 40 sin(2t), so it stays between -90 and
    // -10 while x keeps its 10.
    Vec3 expected = Vec3(10, -50, 0) + Vec3(0, 1, 0) * 40.0f * std::sin(t * 2);
    EXPECT_NEAR(hand->localPosition().y, expected.y, 1e-3f) << "at " << t << " s";
    EXPECT_FLOAT_EQ(hand->localPosition().x, 10);
  }
}

TEST_F(ScreenTutorialSlideTest, HiddenHintLeavesItsPictureAlone) {
  frames(3);
  screen->Hide();
  // Read after Hide(), so only movement in the hidden frames would count.
  Vec3 before = hand->localPosition();
  frames(10);
  EXPECT_EQ(hand->localPosition(), before);
}

}  // namespace
}  // namespace protoui_test
