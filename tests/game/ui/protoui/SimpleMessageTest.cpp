/*
 * Follows a message through its life: Show() sets the text, starts the pop and loads the timer,
 * frames count the timer down, and Hide() or a used-up timer shrinks the label before switching it
 * off. elapsedTime() holds the time still left, and 0 means idle.
 */
#include "game/ui/protoui/SimpleMessage.h"

#include <gtest/gtest.h>

#include "ProtoUiFixture.h"
#include "engine/ui/Text.h"

namespace protoui_test {
namespace {

class SimpleMessageTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    eng::RectTransform* rt = box("Message", {0, 0}, {1000, 1920});
    label = rt->object().add<eng::Text>();
    message = rt->object().add<SimpleMessage>();
    // Lets the component's first frame pass, so the tests begin with an idle message.
    frames(1);
  }
  float scale() const { return message->object().localScale().x; }

  const ProtoUIFontOptions white{eng::Color(1, 1, 1, 1), 80};
  eng::Text* label = nullptr;
  SimpleMessage* message = nullptr;
};

TEST_F(SimpleMessageTest, IdleLabelIsSwitchedOffBeforeTheFirstFrame) {
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(message->elapsedTime(), 0);
}

TEST_F(SimpleMessageTest, MessageWithoutDurationStaysUntilHidden) {
  message->Show("Hello", -1, 0.5f, white);
  EXPECT_FLOAT_EQ(scale(), 0.3f) << "pops in from 0.3";
  seconds(0.2);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  seconds(10);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, "Hello");
  message->Hide();
  seconds(0.06);
  EXPECT_TRUE(label->enabled()) << "still shrinking";
  EXPECT_NE(scale(), 1.0f) << "on its way out";
  seconds(0.1);
  EXPECT_FALSE(label->enabled());
  EXPECT_FLOAT_EQ(scale(), 0.0f);
}

TEST_F(SimpleMessageTest, MessageWithDurationShrinksAwayInTheFrameAfterItsTimeRanOut) {
  message->Show("Two seconds", 2, 0.5f, white);
  int shownFrames = 0;
  do {
    frames(1);
    ++shownFrames;
    // Keeps a message that never ends from looping forever.
    ASSERT_LT(shownFrames, 300) << "never hidden";
  } while (message->elapsedTime() != 0);
  // 120 frames use up the 2 s; the shrink starts in the frame after the time has run out.
  EXPECT_GE(shownFrames, 120);
  // Leaves a frame for rounding: 1/60 has no exact binary form, so a sliver of the 2 s may remain
  // after 120 frames.
  EXPECT_LE(shownFrames, 122);
  EXPECT_TRUE(label->enabled());
  seconds(0.15);
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(message->elapsedTime(), 0) << "idle again";
}

TEST_F(SimpleMessageTest, DurationUsedUpExactlyStillEndsTheMessage) {
  message->Show("Half a second", 0.5f, 0.5f, white);
  // 0.5 - 0.25 - 0.25 is exactly 0 in binary, the same value that means idle. The third frame must
  // still treat the message as shown and start its shrink.
  world_->runFrame(0.25f);
  world_->runFrame(0.25f);
  world_->runFrame(0.25f);
  EXPECT_EQ(message->elapsedTime(), 0) << "hidden in the frame after the time ran out";
  world_->runFrame(0.25f);
  EXPECT_FALSE(label->enabled());
}

TEST_F(SimpleMessageTest, NewMessageReplacesTextAndRestartsPopAndTimer) {
  message->Show("First", 2, 0.5f, white);
  seconds(1.5);
  message->Show("Second", 2, 0.5f, white);
  EXPECT_EQ(label->text, "Second");
  EXPECT_FLOAT_EQ(scale(), 0.3f);
  EXPECT_FLOAT_EQ(message->elapsedTime(), 2.0f);
  seconds(1.5);
  EXPECT_TRUE(label->enabled()) << "the first message's time is not the second's";
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  // 2.3 s after the second Show(), enough for its 2 s and the shrink.
  seconds(0.8);
  EXPECT_FALSE(label->enabled());
}

TEST_F(SimpleMessageTest, MessageShownWhileTheLastOneShrinksIsNotSwitchedOff) {
  message->Show("Old", -1, 0.5f, white);
  seconds(0.5);
  message->Hide();
  seconds(0.05);
  message->Show("New", -1, 0.5f, white);
  // Long enough for the old shrink to have ended, so its switch-off would show if the new message
  // had not cancelled it.
  seconds(1);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, "New");
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(ProtoUiFixture, MessageShownBeforeItsFirstFrameSurvivesIt) {
  eng::RectTransform* rt = box("Message", {0, 0}, {1000, 1920});
  auto* label = rt->object().add<eng::Text>();
  auto* message = rt->object().add<SimpleMessage>();
  // Unlike SimpleMessageTest, no frame has run yet, so the idle switch-off of the first frame must
  // not hide a message already shown.
  message->Show("Early", -1, 0.5f, ProtoUIFontOptions(40.0f));
  frames(2);
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, "Early");
}

}  // namespace
}  // namespace protoui_test
