/*
 * Evaluates AnimationCurve at hand-computed points, for linear and hermite segments, and reads one
 * from JSON through its field traits. A key is written as time, value, incoming tangent, outgoing
 * tangent. Times outside the keys give the nearest end value, and a curve without keys gives 0.
 */
#include "game/gameplay/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Type.h"

namespace {

TEST(AnimationCurveTest, LinearRunsStraightAndHoldsItsEnds) {
  AnimationCurve c = AnimationCurve::Linear(0.2f, 1, 0.6f, 3);
  // 0.4 is halfway between 0.2 and 0.6, so the value is 1 + 0.5·2 = 2; 0.3 is a quarter of the way
  // and gives 1.5.
  EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.3f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.2f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 3);
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0) << "no keys";
}

TEST(AnimationCurveTest, HermiteFollowsTheTangentsThroughEveryKey) {
  AnimationCurve c;
  // Flat tangents give the smooth step 3s² - 2s³ between two keys.
  c.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 0, 2, 0}};
  // 3·0.0625 - 2·0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
  // Second segment, span 2, at s = 0.5: h00·1 + h11·span·inTangent = 0.5 - 0.125·2·2.
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0.0f);
  // Tangents equal to the slope make the hermite segment a straight line.
  AnimationCurve straight;
  // The slope is (3 - 1) / 1 = 2, set as the first key's outgoing and the second key's incoming
  // tangent.
  straight.keys = {{0, 1, 0, 2}, {1, 3, 2, 0}};
  EXPECT_FLOAT_EQ(straight.Evaluate(0.25f), 1.5f);
}

TEST(AnimationCurveTest, LoadsFromSceneJsonThroughItsTable) {
  AnimationCurve c;
  auto json = eng::Json::parse(R"({"interpolation": "Linear", "keys": [{"time": 0, "value": 2}, {"time": 1, "value": 4}]})");
  ASSERT_TRUE(json);
  eng::FieldTraits<AnimationCurve>::read(c, *json, eng::plainDataContext());
  EXPECT_EQ(c.interpolation, CurveInterpolation::Linear);
  ASSERT_EQ(c.keys.size(), 2u);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3);
  // An unknown interpolation name throws instead of falling back to a default.
  auto bad = eng::Json::parse(R"({"interpolation": "Cubic"})");
  EXPECT_THROW(eng::FieldTraits<AnimationCurve>::read(c, *bad, eng::plainDataContext()), eng::LoadError);
}

}  // namespace
