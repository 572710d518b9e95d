/*
 * Steps a Bumpable through its countdown frame by frame and checks the scale it shows, from the
 * resting size up to bumpScale times that size and back. The resting size becomes known with the
 * first frame, so the fixture runs one before any bump.
 */
#include "game/ui/protoui/Bumpable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ProtoUiFixture.h"

namespace protoui_test {
namespace {

using eng::Vec3;

class BumpableTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    o = world_->createObject("Bumper");
    o->setLocalScale({2, 2, 2});
    bump = o->add<Bumpable>();
    bump->bumpScale = 1.5f;
    bump->bumpDuration = 0.5f;
    frames(1);
  }
  float x() const { return o->localScale().x; }
  // Frames of 1/16 s, an exact eighth of the bump.
  void step() { world_->runFrame(0.0625f); }

  eng::SceneObject* o = nullptr;
  Bumpable* bump = nullptr;
};

TEST_F(BumpableTest, GrowsLinearlyToBumpScaleThenShrinksBack) {
  bump->Bump();
  // Each frame shows the countdown it starts with (0.5, 0.4375, ...), then counts it down.
  const float expected[] = {2, 2.25f, 2.5f, 2.75f, 3, 2.75f, 2.5f, 2.25f, 2, 2};
  for (float e : expected) {
    step();
    EXPECT_NEAR(x(), e, 1e-4f);
  }
}

TEST_F(BumpableTest, BumpingAgainRestartsFromTheRestingSizeAndNeverOvershoots) {
  bump->Bump();
  step();
  step();
  step();
  // The three steps have brought the scale to 2.5. Taking that as the resting size would raise the
  // peak to 3.75 instead of 3.
  bump->Bump();
  EXPECT_FLOAT_EQ(x(), 2) << "back to the resting size at once";
  float largest = 0;
  for (int i = 0; i < 20; ++i) {
    step();
    largest = std::max(largest, x());
    // Interrupts the growth once more, at 2.75; the 16 steps left are enough for a whole bump.
    if (i == 3) bump->Bump();
  }
  EXPECT_NEAR(largest, 3, 1e-4f);
  EXPECT_FLOAT_EQ(x(), 2);
}

TEST_F(ProtoUiFixture, BumpAskedForBeforeTheFirstFrameKeepsTheObjectsSize) {
  auto* o = world_->createObject("Early");
  o->setLocalScale({3, 3, 3});
  auto* bump = o->add<Bumpable>();
  bump->Bump();
  EXPECT_EQ(o->localScale(), Vec3(3)) << "the resting size is not known yet";
  frames(30);
  EXPECT_EQ(o->localScale(), Vec3(3));
}

}  // namespace
}  // namespace protoui_test
