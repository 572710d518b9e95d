/*
 * Checks how much of an image is shown and how opaque it is: the clamped fill amount, the visible
 * rectangle of a linear fill, the angles of a radial one, and the alpha left after the canvas
 * groups above it. The tests set properties on an Image and read the derived value straight back,
 * with no frame run in between.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using eng::FillMethod;
using eng::Rect;

class ImageFill : public test::UiFixture {};

TEST_F(ImageFill, FillAmountIsClamped) {
  auto* img = box("Bar", {0, 0}, {400, 40})->object().add<eng::Image>();
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  // Only the first pair spells out its type; the list takes its element type from it and converts
  // the other braces.
  for (auto [set, want] : {std::pair{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}}) {
    img->setFillAmount(set);
    EXPECT_FLOAT_EQ(img->fillAmount(), want) << set;
  }
}

TEST_F(ImageFill, LinearFillsRevealFromTheirOrigin) {
  setScreen({540, 960});  // half scale: the 400 x 40 bar is 200 x 20 pixels at (170, 470)
  auto* img = box("Bar", {0, 0}, {400, 40})->object().add<eng::Image>();
  img->setFillAmount(0.25f);
  struct Case {
    FillMethod method;
    int origin;
    Rect want;
  } cases[] = {
      {FillMethod::None, 0, {170, 470, 200, 20}},      {FillMethod::Horizontal, 0, {170, 470, 50, 20}},
      {FillMethod::Horizontal, 1, {320, 470, 50, 20}}, {FillMethod::Vertical, 0, {170, 470, 200, 5}},
      {FillMethod::Vertical, 1, {170, 485, 200, 5}},
  };
  // A quarter of 200 x 20 pixels is 50 wide or 5 high. Origin 1 keeps the far edge in place, so
  // the rectangle starts at 170 + 200 - 50 = 320 or at 470 + 20 - 5 = 485. With None the fill
  // amount is ignored.
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    Rect r = img->filledScreenRect();
    EXPECT_NEAR(r.x, c.want.x, 1e-3) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_NEAR(r.y, c.want.y, 1e-3) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_NEAR(r.width, c.want.width, 1e-3) << static_cast<int>(c.method) << "/" << c.origin;
    EXPECT_NEAR(r.height, c.want.height, 1e-3) << static_cast<int>(c.method) << "/" << c.origin;
  }
}

TEST_F(ImageFill, RadialFillSweepsFromItsSide) {
  auto* img = box("Dial", {0, 0}, {100, 100})->object().add<eng::Image>();
  img->fillMethod = FillMethod::Radial;
  img->setFillAmount(0.25f);
  img->fillOrigin = 2;  // top
  // A quarter fill is 90 degrees. The top is at 90 and a clockwise sweep is negative; below, the
  // bottom is at 270 and the sweep turns positive.
  auto s = img->radialSweep();
  EXPECT_FLOAT_EQ(s.startDegrees, 90);
  EXPECT_FLOAT_EQ(s.sweepDegrees, -90);
  EXPECT_EQ(s.centre, eng::Vec2(540, 960));
  img->clockwise = false;
  img->fillOrigin = 0;  // bottom
  s = img->radialSweep();
  EXPECT_FLOAT_EQ(s.startDegrees, 270);
  EXPECT_FLOAT_EQ(s.sweepDegrees, 90);
}

TEST_F(ImageFill, CanvasGroupAlphasMultiplyDownTheTree) {
  auto* outer = box("Outer", {0, 0}, {100, 100});
  auto* inner = box("Inner", {0, 0}, {50, 50}, &outer->object());
  auto* img = inner->object().add<eng::Image>();
  img->color.a = 0.5f;
  auto* g1 = outer->object().add<eng::CanvasGroup>();
  auto* g2 = inner->object().add<eng::CanvasGroup>();
  g1->alpha = 0.5f;
  g2->alpha = 0.4f;
  // The image's own alpha counts as well: 0.5 * 0.5 * 0.4 = 0.1. Without the outer group 0.5 * 0.4
  // = 0.2 is left.
  EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.1f);
  g1->setEnabled(false);
  EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.2f) << "a disabled group does not fade";
}

}  // namespace
