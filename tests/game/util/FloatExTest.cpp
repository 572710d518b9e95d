/*
 * Checks the float helpers against small tables, with the rounding ties, tolerances and clamped
 * ends as the cases that matter.
 */
#include "game/util/FloatEx.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatEx, RoundToSendsHalvesToEven) {
  struct Case {
    float f, to, result;
  };
  // Ties are decided on the quotient, not the result: 7.5 / 5 = 1.5 goes to 2 and gives 10, and
  // 12.5 / 5 = 2.5 also goes to 2 and gives 10.
  const Case cases[] = {
      {7.5f, 5, 10}, {12.5f, 5, 10}, {2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2}, {-3.5f, 1, -4}, {7.4f, 5, 5}, {0.26f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatEx::RoundTo(c.f, c.to), c.result) << c.f << " to " << c.to;
}

TEST(FloatEx, ApproxUsesAStrictScaledTolerance) {
  struct Case {
    float x, y, epsilon;
    bool result;
  };
  // The tolerances noted below fit epsilon times (10 + the larger value): 0.05 * 10.5 = 0.525 and
  // 0.1 * 11.2 = 1.12.
  const Case cases[] = {
      {1, 1, 0, true},                                // equal values need no tolerance
      {0, 0.5f, 0.05f, true},                         // tolerance 0.525
      {0, 0.6f, 0.05f, false},                        // tolerance 0.53
      {0.5f, 0, 0.05f, true},    {0, 1, 0.1f, true},  // tolerance 1.1
      {0, 1.2f, 0.1f, false},                         // tolerance 1.12
      {100, 101, 0.001f, false}, {1, 1.0001f, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatEx::Approx(c.x, c.y, c.epsilon), c.result) << c.x << " ~ " << c.y;
  EXPECT_EQ(FloatEx::Epsilon, 0);
}

TEST(FloatEx, RangesAndRemaps) {
  EXPECT_TRUE(FloatEx::InRange(1, 1, 2));
  EXPECT_TRUE(FloatEx::InRange(2, 1, 2));
  EXPECT_FALSE(FloatEx::InRange(2.0001f, 1, 2));
  EXPECT_FLOAT_EQ(FloatEx::Remap(0.5f, 0, 1, 10, 20, false), 15);
  EXPECT_FLOAT_EQ(FloatEx::Remap(2, 0, 1, 10, 20, true), 20);
  EXPECT_FLOAT_EQ(FloatEx::Remap(-2, 0, 1, 10, 20, true), 10);
  // A falling target range: below from2 is checked first, so everything clamps to from2.
  EXPECT_FLOAT_EQ(FloatEx::Remap(0.5f, 0, 1, 20, 10, true), 20);
  EXPECT_FLOAT_EQ(FloatEx::Remap01(3, 2, 4), 0.5f);
  // (5 - 2) / (4 - 2) = 1.5 is clamped to 1.
  EXPECT_FLOAT_EQ(FloatEx::Remap01(5, 2, 4), 1);
}

}  // namespace
