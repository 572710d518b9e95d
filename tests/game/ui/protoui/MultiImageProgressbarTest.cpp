/*
 * Checks how MultiImageProgressbar spreads one value over two images of different width, filling
 * them in the order of its images list.
 */
#include "game/ui/protoui/MultiImageProgressbar.h"

#include <gtest/gtest.h>

#include "ProtoUiFixture.h"

namespace protoui_test {
namespace {

class MultiImageProgressbarTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    bar = box("Bar", {0, 0}, {400, 40})->object().add<MultiImageProgressbar>();
    for (float w : {100.0f, 300.0f}) {
      eng::RectTransform* rt = box("Part", {0, 0}, {w, 40}, &bar->object());
      auto* image = rt->object().add<eng::Image>();
      image->fillMethod = eng::FillMethod::Horizontal;
      bar->images.push_back(image);
    }
  }
  float fill(size_t i) const { return bar->images[i]->fillAmount(); }
  MultiImageProgressbar* bar = nullptr;
};

TEST_F(MultiImageProgressbarTest, ImagesFillOneAfterAnotherByTheirWidth) {
  frames(1);
  EXPECT_EQ(fill(0), 0) << "starts empty";
  EXPECT_EQ(fill(1), 0);
  struct Case {
    float v, first, second;
  };
  // The widths 100 and 300 make 400 in total. At 0.5 the filled length is 200: the first image
  // takes 100 and the second gets 100 of its 300, a third. Values outside 0 to 1 act like the
  // nearest end.
  for (const Case& c : {Case{0, 0, 0}, Case{0.125f, 0.5f, 0}, Case{0.25f, 1, 0}, Case{0.5f, 1, 1.0f / 3}, Case{1, 1, 1},
                        Case{1.5f, 1, 1}, Case{-1, 0, 0}}) {
    bar->SetValue(c.v);
    EXPECT_NEAR(fill(0), c.first, 1e-5f) << "v = " << c.v;
    EXPECT_NEAR(fill(1), c.second, 1e-5f) << "v = " << c.v;
  }
}

TEST_F(MultiImageProgressbarTest, ValueSetBeforeTheFirstFrameIsMeasuredNotDividedByZero) {
  // No frame has run yet, so the widths have to be measured during this call; a total of zero
  // would spoil the division.
  bar->SetValue(0.5f);
  EXPECT_NEAR(fill(0), 1, 1e-5f);
  EXPECT_NEAR(fill(1), 1.0f / 3, 1e-5f);
}

}  // namespace
}  // namespace protoui_test
