/*
 * Checks shake tweens by the offsets they leave on an object after each frame: their bounds, their
 * fading, the mirrored strokes and their repeatability. Most tests get these offsets from shake(),
 * which also verifies that every shake ends exactly where it began and leaves no tween active.
 */
#include "engine/tween/ShakeTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vec3;

class ShakeTrackTest : public test::EngineFixture {
 protected:
  // 64 frames a second: the clock adds up exactly.
  std::vector<Vec3> shake(bool position, bool fadeOut) {
    auto* o = world_->createObject("Container");
    Vec3 start(1, 2, 3);
    (position ? o->setLocalPosition(start) : o->setLocalScale(start));
    auto& tw = eng::tweens();
    Vec3 strength(0.85f);
    // 0.5 s at 8 strokes a second: four strokes of an eighth of a second each.
    (position ? tw.shakePosition(*o, 0.5f, strength, 8, 90, fadeOut) : tw.shakeScale(*o, 0.5f, strength, 8, 90, fadeOut))
        .ease(eng::Ease::Linear);
    std::vector<Vec3> offsets;
    // 32 frames of 1/64 s are the whole 0.5 s, so a stroke takes 8 frames and the last entry is
    // the offset at the end.
    for (int i = 0; i < 32; ++i) {
      world_->runFrame(1.0f / 64);
      offsets.push_back((position ? o->localPosition() : o->localScale()) - start);
    }
    EXPECT_EQ(position ? o->localPosition() : o->localScale(), start);
    EXPECT_EQ(eng::tweens().activeCount(), 0u);
    world_->destroyNow(o);
    return offsets;
  }
};

// Largest absolute component from index from up to, but not including, to. The limit applies to
// each axis, so a diagonal offset may be longer than the strength.
float largest(const std::vector<Vec3>& offsets, size_t from, size_t to) {
  float m = 0;
  for (size_t i = from; i < to; ++i) m = std::max({m, std::abs(offsets[i].x), std::abs(offsets[i].y), std::abs(offsets[i].z)});
  return m;
}

TEST_F(ShakeTrackTest, ShakesWithinStrengthAndReturnsToTheStart) {
  for (bool position : {false, true}) {
    SCOPED_TRACE(position ? "position" : "scale");
    auto offsets = shake(position, true);
    EXPECT_GT(largest(offsets, 0, 31), 0.2f);
    EXPECT_LE(largest(offsets, 0, 32), 0.85f + 1e-5f);
    // Fading out: the last stroke runs from a quarter of the strength back to nothing.
    EXPECT_LE(largest(offsets, 24, 32), 0.85f * 0.25f + 1e-5f);
  }
}

TEST_F(ShakeTrackTest, WithoutFadingTheLastStrokesStayStrong) {
  auto offsets = shake(false, false);
  // Frames 16 to 23 are the third of four strokes. The fourth is not measured, since it leads back
  // to the start.
  EXPECT_GT(largest(offsets, 16, 24), 0.85f * 0.5f);
}

TEST_F(ShakeTrackTest, StrokesTurnBackTheWayTheyCame) {
  // With no randomness each stroke's end is the last one's mirror image.
  auto* o = world_->createObject("O");
  eng::tweens().shakeScale(*o, 0.5f, Vec3(1), 8, 0, false).ease(eng::Ease::Linear);
  std::vector<Vec3> ends;
  for (int i = 0; i < 3; ++i) {
    // One frame covers a whole stroke, so each sample is a stroke's end. Three are taken because
    // the fourth ends at the start.
    world_->runFrame(0.125f);
    ends.push_back(o->localScale() - Vec3(1));
  }
  EXPECT_NEAR(glm::length(ends[0] + ends[1]), 0, 1e-5f);
  EXPECT_NEAR(glm::length(ends[1] + ends[2]), 0, 1e-5f);
  // Without this, a shake that never moved would pass both sums above.
  EXPECT_GT(glm::length(ends[0]), 0.1f);
}

TEST_F(ShakeTrackTest, AFreshWorldShakesTheSameWay) {
  auto first = shake(true, true);
  world_.reset();
  world_ = std::make_unique<eng::World>();
  // The old scene_ belonged to the world just destroyed, so it must be set anew.
  scene_ = world_->createScene("Test");
  auto second = shake(true, true);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "frame " << i;
}

}  // namespace
