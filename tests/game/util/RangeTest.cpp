/*
 * Compares the float and integer ranges in random draws, inclusion tests, clamping and loading
 * from JSON through their type descriptions. Both count min and max as inside, but an integer draw
 * leaves max out while a float draw may return it.
 */
#include "game/util/Range.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "game/util/IntRange.h"

namespace {

TEST(RangeTest, IntRangeNeverDrawsMaxAndRangeStaysWithinBothEnds) {
  eng::Random::seed(9);
  IntRange ints(0, 3);
  Range floats(0, 3);
  std::set<int32_t> drawn;
  for (int i = 0; i < 1000; ++i) {
    drawn.insert(ints.Random());
    float f = floats.Random();
    ASSERT_GE(f, 0);
    ASSERT_LE(f, 3);
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{0, 1, 2}));
  EXPECT_EQ(Range(3, 3).Random(), 3) << "the upper end of a float range can come out";
}

TEST(RangeTest, BoundsAreInclusiveAndClampBothWays) {
  Range r(-1, 2);
  IntRange n(-1, 2);
  EXPECT_TRUE(r.IsInRange(-1));
  EXPECT_TRUE(r.IsInRange(2));
  EXPECT_FALSE(r.IsInRange(2.001f));
  EXPECT_TRUE(n.IsInRange(2));
  EXPECT_FALSE(n.IsInRange(3));
  EXPECT_EQ(r.ClampValue(5), 2);
  EXPECT_EQ(r.ClampValue(-5), -1);
  EXPECT_EQ(r.ClampValue(0.5f), 0.5f);
  EXPECT_EQ(n.ClampValue(9), 2);
  float f = -7;
  int32_t i = 7;
  // The pointer overloads clamp in place: -7 rises to min -1, and 7 falls to max 2.
  r.ClampValue(&f);
  n.ClampValue(&i);
  EXPECT_EQ(f, -1);
  EXPECT_EQ(i, 2);
  // Through the interface the result must be the same, so callers need not know the concrete range
  // type.
  const IClampable<float>& asInterface = r;
  EXPECT_EQ(asInterface.ClampValue(3), 2);
}

TEST(RangeTest, RangesAreReadFromSceneData) {
  Range r;
  IntRange n;
  auto errors = eng::readFields(&r, Range::staticType(), *eng::Json::parse(R"({"min": 0.5, "max": 4})"), eng::plainDataContext());
  EXPECT_TRUE(errors.empty());
  eng::readFields(&n, IntRange::staticType(), *eng::Json::parse(R"({"min": -2, "max": 8})"), eng::plainDataContext());
  EXPECT_EQ(r.min, 0.5f);
  EXPECT_EQ(r.max, 4);
  EXPECT_EQ(n.min, -2);
  EXPECT_EQ(n.max, 8);
}

}  // namespace
