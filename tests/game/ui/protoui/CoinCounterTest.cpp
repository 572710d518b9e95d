/*
 * Sets values on a CoinCounter and checks the label's text and whether the counter's object grows.
 */
#include "game/ui/protoui/CoinCounter.h"

#include <gtest/gtest.h>

#include "ProtoUiFixture.h"

namespace protoui_test {
namespace {

class CoinCounterTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    o = world_->createObject("Coins");
    label = world_->createObject("Value", o)->add<eng::Text>();
    counter = o->add<CoinCounter>();
    counter->currencyText = label;
    frames(1);
  }
  eng::SceneObject* o = nullptr;
  eng::Text* label = nullptr;
  CoinCounter* counter = nullptr;
};

TEST_F(CoinCounterTest, ShowsTheValueInItsShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers get no decimal point, and 0.1f must read 0.1, not the longer digits of its exact
  // binary value.
  for (const Case& c : {Case{125, "125"}, Case{12.5f, "12.5"}, Case{0, "0"}, Case{-3, "-3"}, Case{0.1f, "0.1"}}) {
    counter->SetValue(c.value);
    EXPECT_EQ(label->text, c.text);
  }
}

TEST_F(CoinCounterTest, BumpsOnlyWhenAsked) {
  counter->SetValue(10, false);
  EXPECT_EQ(label->text, "10");
  frames(3);
  // The label changes at once in both cases, so only the scale of the counter's own object tells a
  // bump from a plain update.
  EXPECT_FLOAT_EQ(o->localScale().x, 1);
  counter->SetValue(20, true);
  EXPECT_EQ(label->text, "20");
  frames(6);
  EXPECT_GT(o->localScale().x, 1);
}

}  // namespace
}  // namespace protoui_test
