/*
 * Checks how a blend value travels from a BlendShape to the DynamicShapeRope on its child and
 * becomes the Length of the Rope beside it. The blend goes through the curve, is clamped to 0..1
 * and then picks a length between minLength and maxLength. Length changes within the call, and the
 * rope's points are compared after a frame has run. The last case repeats this with the rope
 * template from content.
 */
#include "game/gameplay/DynamicShapeRope.h"

#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/Rope.h"

namespace gameplay_test {
namespace {

class DynamicShapeRopeTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    registerGameplayTypes();
  }
  /// A shape at blend `start` with a rope child whose length runs from 0.5 to 2.5 over the curve.
  DynamicShapeRope* shapeWithRope(float start, AnimationCurve curve) {
    // Filled in by the setup callback, which shape() runs while the object is still inactive, so
    // the rope child and its curve are in place before activation.
    DynamicShapeRope* dynamic = nullptr;
    shape("Shape", {0, 5, 0}, [&](BlendShape& s) {
      s.blending = start;
      eng::SceneObject* r = world_->createObject("Rope", &s.object());
      r->add<eng::LineRenderer>();
      r->add<Rope>();
      dynamic = r->add<DynamicShapeRope>();
      dynamic->minLength = 0.5f;
      dynamic->maxLength = 2.5f;
      dynamic->curve = std::move(curve);
    });
    return dynamic;
  }
};

TEST_F(DynamicShapeRopeTest, TheShapesBlendSetsTheRopeLengthThroughTheCurve) {
  DynamicShapeRope* d = shapeWithRope(0, AnimationCurve::Linear(0, 0, 1, 1));
  ASSERT_TRUE(d->rope);
  frames(1);
  EXPECT_FLOAT_EQ(d->rope->Length, 0.5f) << "the shape applies its start value before its first frame";
  // The two point counts scale with the length: 0.5 gives 5 points and 1.0 gives 10.
  EXPECT_EQ(d->rope->points.size(), 5u);
  auto& shapeComponent = *d->object().parent()->get<BlendShape>();
  shapeComponent.SetBlending(0.25f);
  // 0.5 + 0.25 * (2.5 - 0.5) = 1.0, with no frame needed in between.
  EXPECT_FLOAT_EQ(d->rope->Length, 1.0f);
  frames(1);
  EXPECT_EQ(d->rope->points.size(), 10u);
}

TEST_F(DynamicShapeRopeTest, CurveValuesOutside0To1AreClamped) {
  // 2 at blend 1 and -1 at blend 0: clamped to the two ends of the length range.
  DynamicShapeRope* d = shapeWithRope(1, AnimationCurve::Linear(0, -1, 1, 2));
  frames(1);
  EXPECT_FLOAT_EQ(d->rope->Length, 2.5f);
  d->OnShapeBlendChanged(0);
  EXPECT_FLOAT_EQ(d->rope->Length, 0.5f);
  // Halfway the curve gives -1 + 0.5 * 3 = 0.5, which needs no clamping, so the length is 0.5 +
  // 0.5 * 2 = 1.5.
  d->OnShapeBlendChanged(0.5f);
  EXPECT_FLOAT_EQ(d->rope->Length, 1.5f);
}

TEST_F(DynamicShapeRopeTest, ARopeTemplateLoadsFromContentAndFollowsItsShape) {
  eng::LogCapture log;
  eng::SceneObject* ropeTemplate = world_->assets().templateRoot("Rope");
  ASSERT_NE(ropeTemplate, nullptr) << (log.texts().empty() ? "" : log.texts().front());
  BlendShape* s = shape("Shape", {0, 5, 0});
  eng::SceneObject* copy = world_->clone(*ropeTemplate, &s->object());
  auto* d = copy->get<DynamicShapeRope>();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->rope);
  // Called directly, so both ends of the range are tested whatever blend the shape itself has.
  d->OnShapeBlendChanged(0);
  float atA = d->rope->Length;
  d->OnShapeBlendChanged(1);
  EXPECT_FLOAT_EQ(atA, d->minLength);
  EXPECT_FLOAT_EQ(d->rope->Length, d->maxLength);
  frames(2);
  EXPECT_GT(copy->get<eng::LineRenderer>()->pointCount(), 1);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.texts().empty() ? "" : log.texts().front());
}

}  // namespace
}  // namespace gameplay_test
