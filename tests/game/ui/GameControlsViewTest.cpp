/*
 * Checks that the controls draw the model's shape blend: the knob's place, the size of the two
 * icons, and a hint that goes once the blend has moved. start boots the panel with the icon scales
 * given and begins a level, which shows it. The tests then set the blend on the model and read the
 * scene objects with no frame run between, so the view has to follow the change at once.
 */
#include "game/ui/GameControlsView.h"

#include "ScreensFixture.h"

namespace {

std::string controls(float minScale, float maxScale) {
  return R"([
  {"name": "Controls", "components": [{"type": "GameControlsView", "iconLeft": {"ref": "left", "component": "Image"},
      "iconRight": {"ref": "right", "component": "Image"}, "slider": {"ref": "knob", "component": "Image"},
      "sliderRange": 150, "iconMinScale": )" +
         std::to_string(minScale) + R"(, "iconMaxScale": )" + std::to_string(maxScale) + R"(,
      "slideHint": {"ref": "hint"}}],
   "children": [{"name": "ControlsContent", "children": [
     {"name": "Left", "id": "left", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
     {"name": "Right", "id": "right", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
     {"name": "Knob", "id": "knob", "components": [{"type": "RectTransform", "anchoredPosition": [0, -30]}, {"type": "Image"}]},
     {"name": "Hint", "id": "hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "SLIDE TO MORPH"}]}]}]}
  ])";
}

class GameControlsViewTest : public test::ScreensFixture {
 protected:
  void start(float minScale, float maxScale) {
    boot(controls(minScale, maxScale));
    view = find<GameControlsView>();
    controller->BeginGame();
  }
  eng::Vec2 knob() { return object("Knob")->get<eng::RectTransform>()->anchoredPosition; }
  float scale(const char* name) { return object(name)->localScale().x; }
  GameControlsView* view = nullptr;
};

TEST_F(GameControlsViewTest, TheKnobAndIconsFollowTheBlend) {
  start(0.5f, 1.5f);
  EXPECT_TRUE(view->IsVisible());
  EXPECT_FLOAT_EQ(knob().x, -150) << "a level starts at blend 0 with no change to report; the show draws it";
  struct Case {
    float blend, x, left, right;
  };
  // The knob runs from -150 at blend 0 to 150 at blend 1, so 0.25 gives -150 + 0.25 * 300 = -75.
  // The left icon shrinks while the right one grows: 1.5 - 0.25 = 1.25 and 0.5 + 0.25 = 0.75. A
  // blend of 1.5 is drawn as 1.
  for (Case c : {Case{0.25f, -75, 1.25f, 0.75f}, Case{1, 150, 0.5f, 1.5f}, Case{0, -150, 1.5f, 0.5f}, Case{1.5f, 150, 0.5f, 1.5f}}) {
    model->SetShapeBlending(c.blend);
    EXPECT_FLOAT_EQ(knob().x, c.x) << c.blend;
    EXPECT_FLOAT_EQ(knob().y, -30) << "the knob keeps its height";
    EXPECT_FLOAT_EQ(scale("Left"), c.left) << c.blend;
    EXPECT_FLOAT_EQ(scale("Right"), c.right) << c.blend;
  }
  controller->FinishLevel(false);
  EXPECT_FALSE(view->IsVisible());
}

TEST_F(GameControlsViewTest, WithTheDefaultScalesTheIconsKeepTheirSize) {
  start(1, 1);
  model->SetShapeBlending(0.8f);
  // -150 + 0.8 * 300 = 90.
  EXPECT_FLOAT_EQ(knob().x, 90);
  EXPECT_FLOAT_EQ(scale("Left"), 1);
  EXPECT_FLOAT_EQ(scale("Right"), 1);
}

TEST_F(GameControlsViewTest, TheSlideHintGoesOnceThePlayerSlidesAndComesBackNextLevel) {
  start(1, 1);
  // The panel is in the boot scene, so this pointer is still good after the level change below.
  eng::SceneObject* hint = object("Hint");
  EXPECT_TRUE(hint->activeInHierarchy()) << "a level starts with the hint";
  model->SetShapeBlending(0.005f);
  EXPECT_TRUE(hint->activeInHierarchy()) << "a change too small to see is no slide";
  model->SetShapeBlending(0.3f);
  EXPECT_FALSE(hint->activeInHierarchy());
  // The blend is back at its starting value, so the hint must depend on having slid and not on
  // where the knob stands.
  model->SetShapeBlending(0);
  EXPECT_FALSE(hint->activeInHierarchy()) << "sliding back does not bring it back";
  controller->FinishLevel(true);
  controller->NextLevel(false);
  runUntil(GameState::StartMenu);
  controller->BeginGame();
  EXPECT_TRUE(hint->activeInHierarchy()) << "the next level shows it again";
}

}  // namespace
