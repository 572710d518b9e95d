/*
 * Checks how a line's point list is resized and how its points are turned into world positions.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using eng::Vec3;

class LineRendererTest : public test::EngineFixture {};

TEST_F(LineRendererTest, PointCountGrowsAndShrinksKeepingPoints) {
  auto* line = world_->createObject("Rope")->add<eng::LineRenderer>();
  line->setPoints({Vec3(0, 0, 0), Vec3(0, -1, 0), Vec3(0, -2, 0)});
  line->setPointCount(5);
  ASSERT_EQ(line->pointCount(), 5);
  EXPECT_EQ(line->points[2], Vec3(0, -2, 0));
  // Points added by growing start at the origin.
  EXPECT_EQ(line->points[4], Vec3(0));
  line->setPointCount(2);
  EXPECT_EQ(line->points, (std::vector<Vec3>{Vec3(0, 0, 0), Vec3(0, -1, 0)}));
  line->setPoint(1, Vec3(1, 1, 1));
  // The line has two points here, so index 7 is ignored and does not grow the list.
  line->setPoint(7, Vec3(9, 9, 9));
  EXPECT_EQ(line->points[1], Vec3(1, 1, 1));
  // A negative count is taken as 0.
  line->setPointCount(-3);
  EXPECT_EQ(line->pointCount(), 0);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  auto* o = world_->createObject("Rope");
  o->setPosition(Vec3(10, 0, 0));
  auto* line = o->add<eng::LineRenderer>();
  line->setPoints({Vec3(0, 0, 0), Vec3(0, -1, 0)});
  // Points are world positions by default, so the object's place at x = 10 is not added until
  // useWorldSpace is off.
  EXPECT_EQ(line->worldPoints(), line->points);
  line->useWorldSpace = false;
  EXPECT_EQ(line->worldPoints(), (std::vector<Vec3>{Vec3(10, 0, 0), Vec3(10, -1, 0)}));
}

}  // namespace
