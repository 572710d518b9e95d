/*
 * Steps jump tweens frame by frame and compares each position with a straight line plus a parabola
 * for every hop.
 */
#include "engine/tween/JumpTrack.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using eng::Vec3;

class JumpTrackTest : public test::EngineFixture {
 protected:
  void step(int n = 1) {
    // An eighth is exact in binary, so eight steps add up to exactly one second and the tween ends
    // on the eighth.
    for (int i = 0; i < n; ++i) world_->runFrame(0.125f);
  }
};

TEST_F(JumpTrackTest, HopsPeakAtTheirPowerAndLandOnTheTarget) {
  struct Case {
    int jumps;
    std::vector<float> heights;  // y above the straight line after each eighth of a second
  };
  // Height is 4 * power * p * (1 - p), with p the progress within a hop. At power 3 the first
  // frame of one jump gives 12 * 0.125 * 0.875 = 1.3125; with two jumps p is 0.25, giving 2.25.
  const Case cases[] = {
      {1, {1.3125f, 2.25f, 2.8125f, 3, 2.8125f, 2.25f, 1.3125f, 0}},
      {2, {2.25f, 3, 2.25f, 0, 2.25f, 3, 2.25f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumps);
    auto* o = world_->createObject("Popup");
    o->setPosition(Vec3(0, 1, 0));
    Vec3 to(4, 3, -8);
    int completions = 0;
    eng::tweens().jumpTo(*o, to, 3, c.jumps, 1.0f).ease(eng::Ease::Linear).onComplete([&] { ++completions; });
    for (size_t i = 0; i < c.heights.size(); ++i) {
      step();
      float t = static_cast<float>(i + 1) / 8;
      Vec3 line = Vec3(0, 1, 0) + (to - Vec3(0, 1, 0)) * t;
      EXPECT_NEAR(o->position().x, line.x, 1e-5f);
      EXPECT_NEAR(o->position().z, line.z, 1e-5f);
      EXPECT_NEAR(o->position().y - line.y, c.heights[i], 1e-5f) << "after frame " << i + 1;
    }
    EXPECT_EQ(o->position(), to);
    EXPECT_EQ(completions, 1);
    world_->destroyNow(o);
  }
}

}  // namespace
