/*
 * Checks the easing curves by value: exact ends for the whole enum, known points on chosen curves,
 * and the names kept for scene files. Enum values double as indices into the name table, so the
 * enum has to run from 0 without gaps.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using eng::Ease;

// Holds only while InOutBounce is the last enumerator; a curve placed after it would escape the
// loop below.
constexpr int CurveCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i < CurveCount; ++i) {
    auto c = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(eng::EnumNames<Ease>::names[static_cast<size_t>(i)]));
    EXPECT_EQ(eng::ease(c, 0.0f), 0.0f);
    EXPECT_EQ(eng::ease(c, 1.0f), 1.0f);
    // Progress outside 0..1 never leaks through as an extrapolated curve.
    EXPECT_EQ(eng::ease(c, -0.5f), 0.0f);
    EXPECT_EQ(eng::ease(c, 1.5f), 1.0f);
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease curve;
    float t;
    float expected;
  };
  // For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce first touches 1 at 1 /
  // 2.75, long before its end.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumNames<Ease>::names[static_cast<size_t>(c.curve)]));
    EXPECT_NEAR(eng::ease(c.curve, c.t), c.expected, 1e-4f);
  }
  // Back and elastic curves overshoot on their way.
  EXPECT_LT(eng::ease(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(eng::ease(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(eng::ease(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_EQ(eng::DefaultEase, Ease::OutQuad);
}

TEST(Ease, NamesFollowTheEnumForSceneFiles) {
  const auto& names = eng::EnumNames<Ease>::names;
  // Asserted first, as the lines below index the table.
  ASSERT_EQ(names.size(), static_cast<size_t>(CurveCount));
  EXPECT_EQ(names[static_cast<size_t>(Ease::OutQuad)], "OutQuad");
  EXPECT_EQ(names[static_cast<size_t>(Ease::InCubic)], "InCubic");
  EXPECT_EQ(names[static_cast<size_t>(Ease::OutBack)], "OutBack");
  EXPECT_EQ(names[static_cast<size_t>(Ease::InOutBounce)], "InOutBounce");
}

}  // namespace
