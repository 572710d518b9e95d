/*
 * Checks rotation, colour and interpolation helpers through their effect on known vectors and
 * values. Rotations are mostly judged by where they send an axis or by the dot product of two
 * quaternions, because several angle triples can describe one rotation.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;

void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathTest, EulerAnglesApplyZThenXThenY) {
  // Turning 90 degrees about y carries forward (z) onto x; about x carries it down.
  expectNear(eng::eulerDegrees({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  expectNear(eng::eulerDegrees({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
  expectNear(eng::eulerDegrees({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
  // The same as the explicit product: z rightmost, applied first.
  eng::Quat q = eng::eulerDegrees({30, 45, 60});
  eng::Quat manual = glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(30.0f), Vec3(1, 0, 0)) *
                     glm::angleAxis(glm::radians(60.0f), Vec3(0, 0, 1));
  // Unit quaternions whose dot product is 1 are the same rotation.
  EXPECT_NEAR(glm::dot(q, manual), 1.0f, 1e-6f);

  for (Vec3 angles : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 5, 180), Vec3(45, 0, 300)}) {
    SCOPED_TRACE(angles.x);
    Vec3 back = eng::toEulerDegrees(eng::eulerDegrees(angles));
    // The absolute value is taken because q and -q are the same rotation. The angles may come back
    // as a different triple, so they are turned into a rotation again before comparing.
    EXPECT_NEAR(std::abs(glm::dot(eng::eulerDegrees(back), eng::eulerDegrees(angles))), 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  expectNear(eng::toEulerDegrees(eng::eulerDegrees({10, 20, 30})), {10, 20, 30});
}

TEST(MathTest, ColoursParseAndPrintAsHex) {
  eng::Color c;
  EXPECT_TRUE(eng::Color::parseHex("#FF8000", c));
  EXPECT_EQ(c, eng::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_TRUE(eng::Color::parseHex("#ff800040", c));
  EXPECT_EQ(c.toHex(true), "#FF800040");
  EXPECT_EQ(c.toHex(), "#FF8000");
  for (const char* bad : {"", "FF8000", "#FF80", "#GG8000", "#FF8000FF00"}) EXPECT_FALSE(eng::Color::parseHex(bad, c)) << bad;
  // 0.5 * 255 = 127.5 is written as hex 80 (128), so the channel is rounded, not cut off.
  EXPECT_EQ(eng::Color(2, -1, 0.5f).toHex(), "#FF0080") << "clamped to 0..1";
  EXPECT_EQ(eng::Color::lerp(eng::Color(0, 0, 0, 0), eng::Color(1, 1, 1, 1), 0.25f), eng::Color(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(MathTest, LookRotationTrsAndClamps) {
  expectNear(eng::lookRotation({1, 0, 0}, {0, 1, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  // Looking along the up direction itself still gives a rotation.
  expectNear(eng::lookRotation({0, 1, 0}, {0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
  // A zero direction gives no heading to turn to; the result leaves forward where it was.
  expectNear(eng::lookRotation({0, 0, 0}, {0, 1, 0}) * Vec3(0, 0, 1), {0, 0, 1});
  eng::Mat4 m = eng::trsMatrix({1, 2, 3}, eng::eulerDegrees({0, 90, 0}), {2, 2, 2});
  // Scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3,
  // 2, 3).
  expectNear(Vec3(m * eng::Vec4(0, 0, 1, 1)), {3, 2, 3});
  EXPECT_EQ(eng::clamp01(-1), 0);
  EXPECT_EQ(eng::clamp01(2), 1);
  EXPECT_EQ(eng::lerpClamped(2, 4, 1.5f), 4);
  // The factor 2 is held at 1, which gives the full 90 degree turn.
  expectNear(eng::slerpClamped(eng::Quat(1, 0, 0, 0), eng::eulerDegrees({0, 90, 0}), 2) * Vec3(0, 0, 1), {1, 0, 0});
}

}  // namespace
