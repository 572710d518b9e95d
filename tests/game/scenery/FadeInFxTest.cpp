/*
 * Checks that FadeInFx takes the alpha of the images and labels under it from 0 to 1 after its
 * delay, and begins again when re-enabled. The fixture puts the panel together while it is
 * inactive, so activating it in the test is what starts the fade.
 */
#include "game/scenery/FadeInFx.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

class FadeInFxTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    panel = world_->createObject("Panel");
    panel->setActive(false);
    image = panel->add<eng::Image>();
    image->color = eng::Color(1, 0, 0, 0.5f);
    label = world_->createObject("Label", panel)->add<eng::Text>();
    eng::SceneObject* hidden = world_->createObject("Hidden", panel);
    hidden->setActive(false);
    hiddenImage = hidden->add<eng::Image>();
    fx = panel->add<FadeInFx>();
    fx->Duration = 1;
    fx->Delay = 0.5f;
  }
  // Rounds to the nearest whole frame at 60 a second, so 0.4 s is 24 frames even if the float
  // product falls just short.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  eng::SceneObject* panel = nullptr;
  eng::Image* image = nullptr;
  eng::Text* label = nullptr;
  eng::Image* hiddenImage = nullptr;
  FadeInFx* fx = nullptr;
};

TEST_F(FadeInFxTest, FadesImagesAndLabelsFromZeroToOneAfterTheDelay) {
  panel->setActive(true);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(label->color.a, 0);
  seconds(0.4f);
  EXPECT_EQ(image->color.a, 0) << "still in the delay";
  // Now 1 s in: half a second of delay and half of the 1 s fade.
  seconds(0.6f);
  EXPECT_GT(label->color.a, 0.2f);
  EXPECT_LT(label->color.a, 0.9f);
  seconds(1);
  EXPECT_FLOAT_EQ(image->color.a, 1) << "always to 1, whatever the authored alpha";
  EXPECT_FLOAT_EQ(label->color.a, 1);
  EXPECT_EQ(image->color.r, 1);
  EXPECT_EQ(hiddenImage->color.a, 1) << "inactive children are left alone";
}

TEST_F(FadeInFxTest, EnablingAgainMidFadeRestartsEveryElementFromZero) {
  panel->setActive(true);
  seconds(1);
  ASSERT_GT(image->color.a, 0.2f);
  fx->setEnabled(false);
  fx->setEnabled(true);
  EXPECT_EQ(image->color.a, 0);
  EXPECT_EQ(label->color.a, 0);
  seconds(0.4f);
  EXPECT_EQ(image->color.a, 0) << "the old fade must not carry on";
  // 0.4 + 1.2 = 1.6 s after the restart, just past the 1.5 s that delay and fade take together.
  seconds(1.2f);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  EXPECT_FLOAT_EQ(label->color.a, 1);
}

}  // namespace
}  // namespace scenery_test
