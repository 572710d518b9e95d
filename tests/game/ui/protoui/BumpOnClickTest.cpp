/*
 * Checks how a press scales an element and how its resting size comes back, by driving a headless
 * UI world through the fixture's helpers. A pointer call runs one frame, so the scale can be read
 * right after it. The two tests cover a release on and off the element, and a parent that is
 * switched off while the pointer is down.
 */
#include "game/ui/protoui/BumpOnClick.h"

#include <gtest/gtest.h>

#include "ProtoUiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace protoui_test {
namespace {

using eng::Vec3;

TEST_F(ProtoUiFixture, PressGrowsTheButtonAndReleaseRestoresItWhereverThePointerIs) {
  eng::RectTransform* rt = box("Button", {0, 0}, {400, 150});
  rt->object().setLocalScale({2, 2, 2});
  rt->object().add<eng::Image>();
  auto* button = rt->object().add<eng::Button>();
  int clicks = 0;
  button->clicked.subscribe(eng::ListenerKey::token(this), [&] { ++clicks; });
  auto* bump = rt->object().add<BumpOnClick>();
  // The factor multiplies the resting scale and does not replace it: 2 times 1.2 gives the 2.4
  // expected while held.
  bump->DownScale = 1.2f;
  frames(1);
  const eng::Vec2 centre = rt->screenCentre();

  pointer(true, centre);
  EXPECT_EQ(rt->object().localScale(), Vec3(2.4f));
  pointer(true, {5, 5});
  pointer(false, {5, 5});
  EXPECT_EQ(rt->object().localScale(), Vec3(2)) << "released away from the button";
  EXPECT_EQ(clicks, 0);

  pointer(true, centre);
  pointer(false, centre);
  EXPECT_EQ(rt->object().localScale(), Vec3(2));
  EXPECT_EQ(clicks, 1) << "the button still gets its click";
}

TEST_F(ProtoUiFixture, ButtonHiddenWhileHeldComesBackAtItsRestingSize) {
  eng::RectTransform* screen = box("Screen", {0, 0}, {1080, 1920});
  eng::RectTransform* rt = box("Next", {0, 0}, {400, 150}, &screen->object());
  rt->object().add<eng::Image>();
  rt->object().add<BumpOnClick>()->DownScale = 0.9f;
  frames(1);
  const eng::Vec2 centre = rt->screenCentre();

  pointer(true, centre);
  ASSERT_EQ(rt->object().localScale(), Vec3(0.9f));
  // The parent goes inactive during the press, so the release happens while the button is hidden;
  // without a reset on that path it would come back at 0.9.
  screen->object().setActive(false);
  pointer(false, centre);
  screen->object().setActive(true);
  frames(1);
  EXPECT_EQ(rt->object().localScale(), Vec3(1));

  // Hiding a button nobody holds leaves its size alone.
  rt->object().setLocalScale(Vec3(3));
  screen->object().setActive(false);
  EXPECT_EQ(rt->object().localScale(), Vec3(3));
}

}  // namespace
}  // namespace protoui_test
