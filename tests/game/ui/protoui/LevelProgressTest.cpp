/*
 * Moves a LevelProgress instantly or over time and checks the values it sends to its bar. A
 * recording bar stands in for a drawn one, so tests can look at the whole sequence as well as the
 * end. Instant moves send their value during the call, animated ones as frames run.
 */
#include "game/ui/protoui/LevelProgress.h"

#include <gtest/gtest.h>

#include <vector>

#include "ProtoUiFixture.h"

namespace protoui_test {
namespace {

/// Remembers every value it was asked to show.
class RecordingBar : public ProgressbarBase {
 public:
  void SetValue(float v) override { values.push_back(v); }
  std::vector<float> values;
};

class LevelProgressTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    auto* o = world_->createObject("Progress");
    bar = world_->createObject("Bar", o)->add<RecordingBar>();
    label = world_->createObject("Level", o)->add<eng::Text>();
    progress = o->add<LevelProgress>();
    progress->progressbar = bar;
    progress->levelText = label;
    frames(1);
  }
  RecordingBar* bar = nullptr;
  eng::Text* label = nullptr;
  LevelProgress* progress = nullptr;
};

TEST_F(LevelProgressTest, AnimatedMoveTakesFourTenthsOfASecond) {
  progress->SetProgress01(0.8f, false);
  seconds(0.2);
  ASSERT_FALSE(bar->values.empty());
  EXPECT_GT(bar->values.back(), 0.1f);
  EXPECT_LT(bar->values.back(), 0.8f);
  // The waits add up to 0.45 s, just past the 0.4 s move.
  seconds(0.25);
  EXPECT_FLOAT_EQ(bar->values.back(), 0.8f);
}

TEST_F(LevelProgressTest, InstantOverfillShowsFullAndTheNextMoveStartsFromIt) {
  progress->SetProgress01(1.5f, true);
  ASSERT_EQ(bar->values, std::vector<float>{1.0f});
  bar->values.clear();
  // The bar was sent 1.0, but the move has to start from the 1.5 asked for; starting from 1 would
  // lower the bar right away.
  progress->SetProgress01(0.5f, false);
  seconds(0.5);
  ASSERT_GT(bar->values.size(), 6u);
  // From 1.5 the bar stays full until the number has come down below 1.
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(bar->values[i], 1.0f) << i;
  EXPECT_FLOAT_EQ(bar->values.back(), 0.5f);
}

TEST_F(LevelProgressTest, InstantMoveIsNotUndoneByARunningAnimation) {
  progress->SetProgress01(1, false);
  frames(3);
  progress->SetProgress01(0, true);
  size_t mark = bar->values.size();
  // Longer than a whole move, so an animation still running would have added values.
  seconds(0.6);
  EXPECT_EQ(bar->values.size(), mark) << "the animation was dropped";
  EXPECT_FLOAT_EQ(bar->values.back(), 0);
}

TEST_F(LevelProgressTest, LevelLabel) {
  progress->SetLevel(7);
  EXPECT_EQ(label->text, "Level 7");
}

}  // namespace
}  // namespace protoui_test
