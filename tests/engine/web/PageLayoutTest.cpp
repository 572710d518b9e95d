// The canvas's place on the page, its buffer at the device's pixel ratio and the safe area the
// screen reports, from what the page says of its viewport.
#include "engine/platform/web/PageLayout.h"

#include <gtest/gtest.h>

namespace {

using eng::PageLayout;
using eng::PageMetrics;
using eng::Rect;

TEST(PageLayoutTest, CanvasFillsAPhoneAndTakesAColumnOfAWideWindow) {
  struct Case {
    const char* what;
    PageMetrics page;
    PageLayout expected;
  };
  const Case cases[] = {
      {"phone upright, ratio 2", {360, 640, 2}, {0, 0, 360, 640, 720, 1280, Rect(0, 0, 720, 1280)}},
      // Anything wider than a phone's 9:16 gets a column of that shape, as a desktop window does.
      {"tablet upright", {600, 800, 1}, {75, 0, 450, 800, 450, 800, Rect(0, 0, 450, 800)}},
      {"wide window", {960, 540, 1}, {328, 0, 303, 540, 303, 540, Rect(0, 0, 303, 540)}},
      {"phone on its side, ratio 3", {780, 360, 3}, {289, 0, 202, 360, 606, 1080, Rect(0, 0, 606, 1080)}},
      // A fractional ratio rounds the buffer to whole pixels; ratios over 3 are drawn at 3.
      {"ratio 2.625", {412, 915, 2.625}, {0, 0, 412, 915, 1082, 2402, Rect(0, 0, 1082, 2402)}},
      {"ratio 4", {300, 600, 4}, {0, 0, 300, 600, 900, 1800, Rect(0, 0, 900, 1800)}},
      // A hidden frame can report nothing: a one-pixel canvas keeps the context valid.
      {"no viewport", {0, 0, 0}, {0, 0, 1, 1, 1, 1, Rect(0, 0, 1, 1)}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageLayout::fit(c.page), c.expected) << c.what;
}

TEST(PageLayoutTest, SafeAreaIsInBufferPixelsAndOnlyWhatReachesTheColumn) {
  struct Case {
    const char* what;
    PageMetrics page;
    Rect safe;
  };
  const Case cases[] = {
      // A notch above and the home bar below, at ratio 3: insets are CSS pixels, y counts up.
      {"phone with notch", {390, 844, 3, 47, 0, 34, 0}, Rect(0, 102, 1170, 2289)},
      {"phone on its side", {844, 390, 1, 0, 47, 21, 47}, Rect(0, 21, 219, 369)},
      // The column stands at 137 CSS pixels: 23 of a 160-pixel notch at the left reach into it.
      {"notch past the gap", {500, 400, 1, 0, 0, 0, 160}, Rect(23, 0, 202, 400)},
      {"notch within the gap", {500, 400, 1, 0, 100, 0, 100}, Rect(0, 0, 225, 400)},
      {"insets wider than the page", {360, 640, 1, 400, 0, 400, 0}, Rect(0, 400, 360, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(PageLayout::fit(c.page).safeArea, c.safe) << c.what;
}

TEST(PageLayoutTest, PagePointsAndBufferPixelsMeetAtTheCanvasCorners) {
  // A 960 x 540 window at ratio 2: the column is 303 CSS pixels wide at 328, its buffer 606 x 1080.
  PageLayout l = PageLayout::fit({960, 540, 2});
  struct Case {
    double cssX, cssY;  // from the canvas's top-left corner
    eng::Vec2 pixels;   // y up
  };
  const Case cases[] = {{0, 0, {0, 1080}}, {303, 540, {606, 0}}, {151.5, 135, {303, 810}}};
  for (const Case& c : cases) {
    EXPECT_EQ(l.toPixels(c.cssX, c.cssY), c.pixels) << c.cssX << "," << c.cssY;
    EXPECT_EQ(l.toPage(c.pixels), eng::Vec2(float(c.cssX + 328), float(c.cssY))) << c.cssX << "," << c.cssY;
  }
}

}  // namespace
