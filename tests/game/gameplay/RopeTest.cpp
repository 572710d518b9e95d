/*
 * Drives a rope through frames and checks the chain of points it keeps: how Length and Offset set
 * their number, how they trail and settle under the anchor, and what happens with values or wiring
 * the rope cannot use. The fixture's helper builds the rope, a test then changes Length, Offset or
 * the object's position, and the effect is read after the next frame. Where a line renderer is
 * present, its points are expected to match the rope's own. Two tests set the time scale to zero
 * so that placement and spacing can be seen without the pull.
 */
#include "game/gameplay/Rope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "support/EngineFixture.h"

namespace {

class RopeTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderTypes();
    registerGameplayTypes();
  }
  /// A rope built while inactive, so its created hook sees the given values.
  Rope* rope(float length, float offset, const eng::Vec3& at = {0, 5, 0}, bool withLine = true) {
    eng::SceneObject* o = world_->createObject("Rope");
    o->setActive(false);
    o->setPosition(at);
    // The renderer has to be in place before activation, because the rope looks for it then and
    // logs its error before this helper returns.
    if (withLine) o->add<eng::LineRenderer>();
    auto* r = o->add<Rope>();
    r->Length = length;
    r->Offset = offset;
    o->setActive(true);
    return r;
  }
  static eng::LineRenderer& line(Rope& r) { return *r.object().get<eng::LineRenderer>(); }
};

// The count is Length / Offset rounded up, with at least one point: 0.35 / 0.1 = 3.5 gives 4, and
// a zero or negative Length leaves just the anchor.
TEST_F(RopeTest, PointCountFollowsLengthOverOffsetRoundedUp) {
  Rope* r = rope(1, 0.1f);
  ASSERT_EQ(r->points.size(), 1u) << "the anchor is placed at creation";
  EXPECT_EQ(r->points[0], eng::Vec3(0, 5, 0));
  frames(1);
  EXPECT_EQ(r->points.size(), 10u);
  EXPECT_EQ(line(*r).pointCount(), 10);
  EXPECT_EQ(line(*r).points, r->points);

  struct Case {
    float length;
    size_t points;
  };
  // One rope runs through the cases in turn, going from 10 points to 4, 6, 20, 1 and 1, so growing
  // and shrinking are both exercised.
  for (Case c : {Case{0.35f, 4}, Case{0.55f, 6}, Case{2.0f, 20}, Case{0.0f, 1}, Case{-3.0f, 1}}) {
    r->Length = c.length;
    frames(1);
    EXPECT_EQ(r->points.size(), c.points) << "Length " << c.length;
    EXPECT_EQ(line(*r).pointCount(), static_cast<int>(c.points)) << "Length " << c.length;
  }
}

TEST_F(RopeTest, LengtheningAddsBelowTheEndAndShorteningCutsFromTheEnd) {
  Rope* r = rope(0.3f, 0.1f);
  // Long enough for the rope to hang straight, so that a point added past the end lands directly
  // below it.
  frames(120);
  ASSERT_EQ(r->points.size(), 3u);
  std::vector<eng::Vec3> before = r->points;
  // Frame time 0: the pull is nil, so only the count matching and the spacing act.
  eng::Time::setTimeScale(0);
  r->Length = 0.5f;
  frames(1);
  ASSERT_EQ(r->points.size(), 5u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(r->points[i], before[i]), 0, 1e-5f) << i;
  EXPECT_NEAR(r->points[3].y, before[2].y - 0.1f, 1e-5f);
  r->Length = 0.2f;
  frames(1);
  ASSERT_EQ(r->points.size(), 2u);
  EXPECT_NEAR(glm::distance(r->points[1], before[1]), 0, 1e-5f);
}

TEST_F(RopeTest, AStillRopeSettlesIntoAVerticalLineOffsetApart) {
  Rope* r = rope(1, 0.1f, {1, 5, -2});
  // Start it swung out to the side: the anchor moves, the tail trails and then hangs.
  frames(1);
  r->object().setPosition({3, 5, -2});
  frames(300);
  ASSERT_EQ(r->points.size(), 10u);
  for (size_t i = 0; i < r->points.size(); ++i) {
    EXPECT_NEAR(r->points[i].x, 3, 1e-3f) << i;
    EXPECT_NEAR(r->points[i].z, -2, 1e-3f) << i;
    // The anchor is point 0 at height 5, so the last point, number 9, hangs at 4.1.
    EXPECT_NEAR(r->points[i].y, 5 - 0.1f * static_cast<float>(i), 1e-3f) << i;
  }
  EXPECT_EQ(line(*r).points, r->points);
}

TEST_F(RopeTest, AnOffsetLoweredBelowTheMinimumCountsAndSpacesWithTheMinimum) {
  Rope* r = rope(1, 0.1f);
  r->Offset = 0.05f;  // set by code after creation, past the authoring clamp
  frames(300);
  ASSERT_EQ(r->points.size(), 10u);
  for (size_t i = 1; i < r->points.size(); ++i) EXPECT_NEAR(glm::distance(r->points[i], r->points[i - 1]), Rope::MinValue, 1e-4f) << i;
  // Ten points have nine gaps of 0.1 between them, hence 0.9 and not 1.
  EXPECT_NEAR(r->points[0].y - r->points.back().y, 0.9f, 1e-3f) << "the drawn length is the rope's own";
}

TEST_F(RopeTest, APointOnItsNeighbourStaysThereInsteadOfTurningNaN) {
  // Set before the rope exists, so that even its first frame passes no time.
  eng::Time::setTimeScale(0);
  Rope* r = rope(0.3f, 0.1f);
  frames(1);
  // Both new points started at one place below the anchor and no pull moved them apart.
  ASSERT_EQ(r->points.size(), 3u);
  for (const eng::Vec3& p : r->points) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_EQ(r->points[1], eng::Vec3(0, 4.9f, 0));
  // The two points coincide, so the direction between them has zero length and normalising it
  // would divide by zero.
  EXPECT_EQ(r->points[2], r->points[1]);
}

TEST_F(RopeTest, ARopeWithoutLineRendererSaysSoAndStaysInert) {
  eng::LogCapture log;
  Rope* r = rope(1, 0.1f, {0, 5, 0}, false);
  ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("Rope on 'Rope' has no line renderer"));
  frames(5);
  // Not even the anchor point is placed, unlike in a rope that has its renderer.
  EXPECT_TRUE(r->points.empty());
}

TEST_F(RopeTest, AuthoredValuesBelowTheMinimumAreRaisedToIt) {
  Rope* r = rope(1, 0);
  EXPECT_FLOAT_EQ(r->Offset, Rope::MinValue);
  frames(1);
  EXPECT_EQ(r->points.size(), 10u);
}

}  // namespace
