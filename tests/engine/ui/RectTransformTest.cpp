/*
 * Checks the layout arithmetic of UI elements: how the canvas scales with the screen, and where
 * anchors, pivot, offset and size put an element. The fixture's box() and element() build the
 * elements, setScreen() changes the window, and the resulting rectangles are read at once.
 * worldRect() is in canvas units, screenRect() in pixels and rect() in the element's own units
 * around its pivot, so the same element is often checked in more than one of them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Rect.h"

namespace {

using eng::Rect;
using eng::Vec2;

void expectRect(const Rect& r, const Rect& want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 1e-3) << what;
  EXPECT_NEAR(r.y, want.y, 1e-3) << what;
  EXPECT_NEAR(r.width, want.width, 1e-3) << what;
  EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

class RectTransformLayout : public test::UiFixture {};

TEST_F(RectTransformLayout, CanvasScaleFollowsTheMatchedAxis) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
    Vec2 size;
  } cases[] = {
      {{1080, 1920}, 0, 1, {1080, 1920}},
      {{540, 960}, 0, 0.5f, {1080, 1920}},
      {{540, 960}, 1, 0.5f, {1080, 1920}},
      // A square window: matching the width keeps 1080 units across, matching the height 1920 up.
      {{1080, 1080}, 0, 1, {1080, 1080}},
      {{1080, 1080}, 1, 0.5625f, {1920, 1920}},
      // Halfway in log space: the geometric mean of the two scales.
      {{1080, 1080}, 0.5f, 0.75f, {1440, 1440}},
  };
  // The canvas size is the screen divided by the scale: 1080 / 0.5625 = 1920, and 1080 / 0.75 =
  // 1440, where 0.75 is the square root of 1 * 0.5625.
  for (const Case& c : cases) {
    setScreen(c.screen);
    canvas_->match = c.match;
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(canvas_->size().x, c.size.x, 1e-2);
    EXPECT_NEAR(canvas_->size().y, c.size.y, 1e-2);
  }
}

TEST_F(RectTransformLayout, AnchorsPivotAndSizeAtTwoScreenSizes) {
  // A box is centred on the canvas: 540 - 100 = 440 and 960 - 50 = 910.
  auto* centred = box("Centred", {0, 0}, {200, 100});
  // The pivot is the top right corner, so the offset places that corner at (1060, 1890) and the
  // size extends left and down from it, to (960, 1840).
  auto* corner = element("Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
  // With anchors apart, the size is added to the span between them: 1080 - 40 = 1040 wide and 960
  // - 20 = 940 high.
  auto* stretched = element("Stretched", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, -20});
  auto* child = element("InCorner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {20, 20}, &corner->object());

  struct Case {
    eng::RectTransform* rt;
    Rect world;
  } cases[] = {
      {centred, {440, 910, 200, 100}},
      {corner, {960, 1840, 100, 50}},
      {stretched, {20, 10, 1040, 940}},
      // Laid out in the corner's rectangle, from its lower-left corner.
      {child, {970, 1845, 20, 20}},
  };
  // Both screens have the same proportions, so the canvas stays 1080 x 1920 and the world
  // rectangles must not change; only the pixels are halved.
  for (Vec2 screen : {Vec2(1080, 1920), Vec2(540, 960)}) {
    setScreen(screen);
    float s = screen.x / 1080;
    for (const Case& c : cases) {
      const char* name = c.rt->object().name().c_str();
      expectRect(c.rt->worldRect(), c.world, name);
      expectRect(c.rt->screenRect(), {c.world.x * s, c.world.y * s, c.world.width * s, c.world.height * s}, name);
    }
  }
  // rect() is the element's own, unscaled rectangle around its pivot.
  expectRect(stretched->rect(), {-520, -470, 1040, 940}, "stretched rect");
  expectRect(corner->rect(), {-100, -50, 100, 50}, "corner rect");
  // The loop left the screen at 540 x 960, hence the half. The child's centre is 970 + 10 = 980
  // across and 1845 + 10 = 1855 up.
  EXPECT_FLOAT_EQ(child->screenCentre().x, 980 * 0.5f);
  EXPECT_FLOAT_EQ(child->screenCentre().y, 1855 * 0.5f);
}

TEST_F(RectTransformLayout, StretchedElementsFollowALandscapeScreen) {
  auto* stretched = element("Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  setScreen({1920, 1080});
  // Matching the height keeps the canvas 1920 units high on a screen of 1080 pixels.
  canvas_->match = 1;
  expectRect(stretched->screenRect(), {0, 0, 1920, 1080}, "full screen");
  EXPECT_NEAR(stretched->rect().height, 1920, 1e-3);
}

TEST_F(RectTransformLayout, LocalPositionAndScaleOfTheObjectApplyOnTopOfTheLayout) {
  auto* parent = box("Parent", {0, 0}, {200, 200});
  auto* child = box("Child", {50, 0}, {40, 20}, &parent->object());
  parent->object().setLocalScale({2, 2, 1});
  // The child's pivot sits 50 units right of the parent's, both doubled: 540 + 100.
  expectRect(child->worldRect(), {640 - 40, 960 - 20, 80, 40}, "scaled");
  EXPECT_FLOAT_EQ(child->rect().width, 40) << "rect() stays unscaled";

  // The object's offset is in the parent's units and adds to the layout's: 50 - 50 = 0 across, and
  // 10 up, doubled to 20.
  child->object().setLocalPosition({-50, 10, 0});
  expectRect(child->worldRect(), {540 - 40, 980 - 20, 80, 40}, "moved by its object");
}

TEST_F(RectTransformLayout, PlainObjectsInBetweenAreSkipped) {
  auto* panel = element("Panel", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
  auto* group = world_->createObject("Group", &panel->object());
  // The panel covers the left half of the canvas, so its right edge is at 540 and the inner
  // element, with its pivot on that edge, starts at 530. The group between them adds no rectangle
  // of its own.
  auto* inner = element("Inner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10}, group);
  expectRect(inner->worldRect(), {530, 0, 10, 10}, "right edge of the panel");
}

TEST_F(RectTransformLayout, SetSizeKeepsTheAnchors) {
  auto* stretched = element("Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
  // The size asked for is the final one, so the span of the anchors is taken off: 1000 - 1080 =
  // -80. Vertically the anchors coincide and 60 is stored as it is.
  stretched->setSize({1000, 60});
  EXPECT_EQ(stretched->anchorMax, Vec2(1, 0));
  EXPECT_EQ(stretched->sizeDelta, Vec2(-80, 60));
  expectRect(stretched->worldRect(), {40, 0, 1000, 60}, "resized");
}

}  // namespace
