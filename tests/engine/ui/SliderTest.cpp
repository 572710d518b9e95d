/*
 * Checks a slider's value when it is set from code and when it is dragged, along with the change
 * reports and the fill that follows it. SetUp() puts the slider on a track 800 units wide and
 * collects each reported value in heard_. Pointer positions are worked out from the track's screen
 * rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {

class SliderValue : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    track_ = box("Slider", {0, 0}, {800, 60});
    track_->object().add<eng::Image>();
    slider_ = track_->object().add<eng::Slider>();
    slider_->valueChanged.subscribe(eng::ListenerKey::token(this), [this](float v) { heard_.push_back(v); });
  }
  eng::RectTransform* track_ = nullptr;
  eng::Slider* slider_ = nullptr;
  std::vector<float> heard_;
};

TEST_F(SliderValue, ClampsAndReportsOnlyChanges) {
  slider_->setMinValue(0);
  slider_->setMaxValue(10);
  struct Step {
    float set;
    float value;
  } steps[] = {{4, 4}, {4, 4}, {-3, 0}, {12.5f, 10}, {7.25f, 7.25f}};
  // Reports carry the value after clamping: -3 is heard as 0 and 12.5 as 10.
  for (const Step& s : steps) {
    slider_->setValue(s.set);
    EXPECT_FLOAT_EQ(slider_->value(), s.value) << s.set;
  }
  EXPECT_EQ(heard_, (std::vector<float>{4, 0, 10, 7.25f})) << "setting the same value again is no change";

  slider_->wholeNumbers = true;
  // Rounded to the nearest whole number, not cut down to 2.
  slider_->setValue(2.6f);
  EXPECT_FLOAT_EQ(slider_->value(), 3);

  // Narrowing the range pulls the value in, and that is a change too.
  slider_->setMaxValue(2);
  EXPECT_FLOAT_EQ(slider_->value(), 2);
  EXPECT_FLOAT_EQ(heard_.back(), 2);

  heard_.clear();
  slider_->setValueWithoutNotify(1);
  EXPECT_FLOAT_EQ(slider_->value(), 1);
  EXPECT_TRUE(heard_.empty());
}

TEST_F(SliderValue, PressAndDragSetTheValueAndMoveTheFill) {
  auto* fill = element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track_->object());
  slider_->fillRect = fill;
  // The range is left at its default of 0 to 1, so a share of the track's width is the value
  // itself.
  eng::Rect r = track_->screenRect();
  press({r.x + r.width * 0.25f, r.centre().y});
  EXPECT_FLOAT_EQ(slider_->value(), 0.25f);
  moveTo({r.x + r.width * 0.75f, r.centre().y + 300});
  EXPECT_FLOAT_EQ(slider_->value(), 0.75f) << "dragging follows the pointer along the track only";
  // Past the end of the track the value stops at the maximum.
  moveTo({r.xMax() + 500, r.centre().y});
  EXPECT_FLOAT_EQ(slider_->value(), 1);
  release({r.xMax() + 500, r.centre().y});
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

  slider_->setValue(0.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  // The fill is stretched between its anchors, so moving the right one to 0.5 leaves 800 * 0.5 =
  // 400.
  EXPECT_NEAR(fill->worldRect().width, 400, 1e-3);

  slider_->interactable = false;
  // Next to the left end, where a slider that took input would drop to almost 0.
  tap({r.x + 1, r.centre().y});
  EXPECT_FLOAT_EQ(slider_->value(), 0.5f);
}

}  // namespace
