/*
 * Checks component-wise masking and two interpolations between vectors, both of which hold t
 * within 0 to 1.
 */
#include "game/util/Vector3Ex.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;

TEST(Vector3Ex, MasksSplitAVector) {
  Vec3 v(2, -3, 4), mask(1, 0, 0.5f);
  EXPECT_EQ(Vector3Ex::Mask(v, mask), Vec3(2, 0, 2));
  // InvMask scales each component by 1 - mask, so z gives 4 * (1 - 0.5) = 2 and the two parts add
  // up to v again.
  EXPECT_EQ(Vector3Ex::InvMask(v, mask), Vec3(0, -3, 2));
  EXPECT_EQ(Vector3Ex::Mask(v, mask) + Vector3Ex::InvMask(v, mask), v);
}

TEST(Vector3Ex, InterpolationClampsT) {
  Vec3 a(0, 10, -4), b(4, 20, 4);
  EXPECT_EQ(Vector3Ex::Lerp(a, b, -1), a);
  EXPECT_EQ(Vector3Ex::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector3Ex::Lerp(a, b, 0.25f), Vec3(1, 12.5f, -2));
  EXPECT_EQ(Vector3Ex::SmoothStep(a, b, -1), a);
  EXPECT_EQ(Vector3Ex::SmoothStep(a, b, 1), b);
  EXPECT_EQ(Vector3Ex::SmoothStep(a, b, 0.5f), Vec3(2, 15, 0));
  Vec3 quarter = Vector3Ex::SmoothStep(a, b, 0.25f);  // 3/16 - 2/64 = 0.15625 of the way
  EXPECT_FLOAT_EQ(quarter.x, 0.625f);
  EXPECT_FLOAT_EQ(quarter.y, 11.5625f);
}

}  // namespace
