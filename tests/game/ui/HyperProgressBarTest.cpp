/*
 * Checks how the progress bar moves its fill and marker and numbers its level labels. A value
 * reaches it in two ways: SetValueNow places fill and marker at once, while progress set on the
 * model depends on its direction, a rise tweening over the next frames and a fall dropping the
 * fill straight away. The tests therefore call settle after a rise and read without waiting after
 * a fall.
 */
#include "game/ui/HyperProgressBar.h"

#include "ScreensFixture.h"

namespace {

// A bar 400 wide with its marker riding on it, and the two level labels.
const char* Bar = R"([
  {"name": "Progress", "components": [{"type": "HyperProgressBar", "ValueSprite": {"ref": "fill", "component": "Image"},
      "VerticalSprite": {"ref": "marker", "component": "Image"}, "CurrentLevelText": {"ref": "from", "component": "Text"},
      "NextLevelText": {"ref": "to", "component": "Text"}}],
   "children": [{"name": "ProgressContent", "children": [
     {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
       {"type": "Image", "fillMethod": "Horizontal"}], "children": [
       {"name": "Marker", "id": "marker", "position": [0, 12, 0],
        "components": [{"type": "RectTransform", "sizeDelta": [20, 60]}, {"type": "Image"}]}]},
     {"name": "From", "id": "from", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
     {"name": "To", "id": "to", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}
])";

class HyperProgressBarTest : public test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    boot(Bar);
    bar = find<HyperProgressBar>();
    fill = object("Fill")->get<eng::Image>();
    marker = object("Marker");
  }
  float markerX() const { return marker->localPosition().x; }
  /// Long enough for a fill tween to end.
  void settle() { frames(15); }

  HyperProgressBar* bar = nullptr;
  eng::Image* fill = nullptr;
  eng::SceneObject* marker = nullptr;
};

TEST_F(HyperProgressBarTest, SetValueNowPlacesTheMarkerAlongTheBarWithinItsEnds) {
  struct Case {
    float value, fill, x;
  };
  // The marker is placed from the middle of the 400-wide bar, so it runs from -200 to 200: 0.25
  // gives -200 + 0.25 * 400 = -100. A value of 1.5 is held to 1 for fill and marker alike.
  for (Case c : {Case{0.5f, 0.5f, 0}, Case{1, 1, 200}, Case{1.5f, 1, 200}, Case{0, 0, -200}, Case{0.25f, 0.25f, -100}}) {
    bar->SetValueNow(c.value);
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.value;
    EXPECT_FLOAT_EQ(markerX(), c.x) << c.value;
    EXPECT_FLOAT_EQ(marker->localPosition().y, 12) << "the marker keeps its authored height";
  }
}

TEST_F(HyperProgressBarTest, ShowsOnlyDuringPlayAndStartsEachLevelEmpty) {
  EXPECT_FALSE(bar->IsVisible());
  // Leaves a fill behind before the level begins; without it, the zero below could be just the
  // value the bar booted with.
  bar->SetValueNow(0.7f);
  controller->BeginGame();
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  EXPECT_FLOAT_EQ(markerX(), -200);
  controller->FinishLevel(true);
  EXPECT_FALSE(bar->IsVisible());
}

TEST_F(HyperProgressBarTest, RisingProgressTweensAndANewValueTakesOverWhereTheFillStands) {
  controller->BeginGame();
  model->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0) << "the tween moves nothing in the frame it is made";
  settle();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(markerX(), 0);

  model->SetProgress(0.7f);
  // Three frames stop part of the way through the tween. The two bounds make sure that the next
  // value really arrives while it is running.
  frames(3);
  float reached = fill->fillAmount();
  ASSERT_GT(reached, 0.5f);
  ASSERT_LT(reached, 0.7f);
  model->SetProgress(0.9f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), reached) << "the first tween is killed where it stands, not finished";
  frames(1);
  EXPECT_GE(fill->fillAmount(), reached) << "the second tween runs on from the fill reached";
  settle();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
  // -200 + 0.9 * 400 = 160.
  EXPECT_NEAR(markerX(), 160, 1e-3);
}

TEST_F(HyperProgressBarTest, FallingProgressDropsTheFillAtOnceAndLeavesTheMarker) {
  controller->BeginGame();
  model->SetProgress(0.75f);
  settle();
  model->SetProgress(0.25f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  // Still where 0.75 put it, at -200 + 0.75 * 400; a marker that followed the fill down would be
  // at -100.
  EXPECT_FLOAT_EQ(markerX(), 100);
}

TEST_F(HyperProgressBarTest, LabelsTheLevelAndTheNextOneCountingFromOne) {
  EXPECT_EQ(object("From")->get<eng::Text>()->text, "1");
  EXPECT_EQ(object("To")->get<eng::Text>()->text, "2");
  // Levels count from zero inside the model: 3 is raised to 4, which is labelled 5 with 6 to come.
  // The labels must be redrawn by the time IncreaseLevel returns.
  model->Level = 3;
  model->IncreaseLevel();
  EXPECT_EQ(object("From")->get<eng::Text>()->text, "5");
  EXPECT_EQ(object("To")->get<eng::Text>()->text, "6");
}

}  // namespace
