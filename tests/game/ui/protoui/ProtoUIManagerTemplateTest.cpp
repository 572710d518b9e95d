// The kit as the content ships it: the template must load cleanly and every part must work.
#include <gtest/gtest.h>

#include "ProtoUiFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/protoui/MultiImageProgressbar.h"
#include "game/ui/protoui/ProtoUIManager.h"

namespace protoui_test {
namespace {

// Each test starts with its own clone of the kit template, held in kitObject, in a world that also
// has a main camera.
class ProtoUIManagerTemplateTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    auto* camera = world_->createObject("MainCamera");
    camera->add<eng::Camera>()->isMain = true;
    eng::SceneObject* root = world_->assets().templateRoot("ProtoUIManager");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the kit
    // without checking kitObject again.
    ASSERT_NE(root, nullptr);
    kitObject = world_->clone(*root);
    frames(1);
  }
  eng::SceneObject* kitObject = nullptr;
};

TEST_F(ProtoUIManagerTemplateTest, LoadsCleanlyWithEveryPartInPlace) {
  eng::LogCapture log;
  // The clone from SetUp was made before this capture existed, so a second one is made to have its
  // warnings recorded. It is destroyed again before the lookups by name below, which would
  // otherwise have two kits to search.
  eng::SceneObject* again = world_->clone(*world_->assets().templateRoot("ProtoUIManager"));
  frames(1);
  EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty()) << ::testing::PrintToString(log.texts());
  world_->destroyNow(again);

  ProtoUIManager& kit = ProtoUIManager::Instance();
  // Cloning and destroying the second kit must leave the first one as the instance.
  EXPECT_EQ(&kit.object(), kitObject);
  ASSERT_NE(kit.Coins(), nullptr);
  ASSERT_NE(kit.Progress(), nullptr);
  EXPECT_TRUE(kit.Coins()->object().activeInHierarchy());
  EXPECT_TRUE(kit.Progress()->object().activeInHierarchy());
  for (const char* hidden : {"TutorialSlide", "TutorialSwerve", "TutorialSwipe", "ScreenSuccess", "ScreenFail"})
    EXPECT_FALSE(named(hidden)->activeSelf()) << hidden;
  for (const char* sprite : {"Icon", "Segment1", "Star", "Hand"}) {
    eng::SceneObject* o = named(sprite);
    ASSERT_NE(o, nullptr) << sprite;
    auto* image = o->get<eng::Image>();
    ASSERT_TRUE(image && image->sprite) << sprite << " has its picture";
    EXPECT_GT(image->sprite->size().x, 0) << sprite;
  }
}

TEST_F(ProtoUIManagerTemplateTest, CounterAndThreePartBarShowTheirValues) {
  ProtoUIManager& kit = ProtoUIManager::Instance();
  kit.Coins()->SetValue(25);
  EXPECT_EQ(named("Value")->get<eng::Text>()->text, "25");
  kit.Coins()->SetValue(123456);
  EXPECT_TRUE(named("Value")->get<eng::Text>()->shrinkToFit) << "six figures are wider than the pill leaves for them";
  // Half of a bar in three parts is 1.5 parts: the first is full, the second half full and the
  // third empty. No frame runs before the checks, so the fills have to be set within the call.
  kit.Progress()->SetProgress01(0.5f, true);
  EXPECT_NEAR(named("Segment1")->get<eng::Image>()->fillAmount(), 1, 1e-5f);
  EXPECT_NEAR(named("Segment2")->get<eng::Image>()->fillAmount(), 0.5f, 1e-5f);
  EXPECT_NEAR(named("Segment3")->get<eng::Image>()->fillAmount(), 0, 1e-5f);
}

TEST_F(ProtoUIManagerTemplateTest, EveryHintShowsItsTextAndMovesItsHand) {
  ProtoUIManager& kit = ProtoUIManager::Instance();
  struct Case {
    TutorialType type;
    const char* screen;
    const char* text;
  };
  for (const Case& c :
       {Case{TutorialType::Slide, "TutorialSlide", "Slide to MOVE"}, Case{TutorialType::Swerve, "TutorialSwerve", "Slide to MOVE"},
        Case{TutorialType::Swipe, "TutorialSwipe", "Swipe to MOVE"}}) {
    SCOPED_TRACE(c.screen);
    kit.ShowTutorial(c.type);
    eng::SceneObject* screen = named(c.screen);
    frames(1);
    // Text and Hand are searched for under the screen of this case, because each hint screen has
    // children with those names and a search of the whole world would stop at the first match.
    EXPECT_EQ(screen->findChild("Text")->get<eng::Text>()->text, c.text);
    eng::Vec2 before = screen->findChild("Hand")->get<eng::RectTransform>()->screenCentre();
    frames(10);
    eng::Vec2 after = screen->findChild("Hand")->get<eng::RectTransform>()->screenCentre();
    // Only some movement over the ten frames is asked for, more than 1 unit, so the speed and path
    // of a hint can be tuned without touching this test.
    EXPECT_GT(glm::distance(before, after), 1.0f);
  }
}

TEST_F(ProtoUIManagerTemplateTest, NextButtonOfTheSuccessScreenRunsTheNextLevelList) {
  ProtoUIManager& kit = ProtoUIManager::Instance();
  auto* probe = world_->createObject("Probe")->add<CallProbe>();
  // The entry gives a target and a method name, as an authored one does, so the probe's counter
  // shows how often the list ran.
  kit.onNextLevelEvent.push_back({probe, "Called"});
  kit.ShowLevelCompletedScreen(3);
  EXPECT_EQ(named("ScreenSuccess")->findChild("Panel")->findChild("Label")->get<eng::Text>()->text, "Level 3");
  frames(1);
  // The button is tapped through the pointer and not called directly, which puts its wiring inside
  // the template under test too. One tap must both run the list and hide the screen.
  eng::Vec2 next = named("Next")->get<eng::RectTransform>()->screenCentre();
  pointer(true, next);
  pointer(false, next);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_FALSE(named("ScreenSuccess")->activeSelf());
}

TEST_F(ProtoUIManagerTemplateTest, ResultScreensDimTheWholeScreenWhileTheHudKeepsToTheSafeArea) {
  // A notch at the top and a home bar at the bottom.
  eng::Screen::setSafeArea({0, 60, 1080, 1760});
  frames(1);
  ProtoUIManager& kit = ProtoUIManager::Instance();
  // This is the full screen size set by the fixture; the dimming has to reach it even though the
  // safe area is smaller.
  const eng::Rect whole{0, 0, 1080, 1920};
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "completed" : "failed");
    if (won) kit.ShowLevelCompletedScreen(2);
    else kit.ShowLevelFailedScreen("Out of shapes");
    eng::SceneObject* dim = named(won ? "ScreenSuccess" : "ScreenFail")->findChild("Dim");
    EXPECT_EQ(dim->get<eng::RectTransform>()->screenRect(), whole) << "no strip by the notch is left bright or open to taps";
  }
  const eng::Rect coins = kit.Coins()->object().get<eng::RectTransform>()->screenRect();
  // The safe area starts at y 60 and is 1760 high, so its upper edge lies at 1820, 100 below the
  // top of the screen. The counter may touch that edge but not cross it.
  EXPECT_LE(coins.yMax(), 1820.0f) << "the counter stays below the notch";
}

TEST_F(ProtoUIManagerTemplateTest, MessageUsesTheKitsDefaultOptions) {
  ProtoUIManager::Instance().ShowMessage("Nice!", 1);
  frames(1);
  auto* label = named("Message")->get<eng::Text>();
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, "Nice!");
  // ShowMessage was given no font size, so the label must have taken the one in the manager's
  // default options.
  EXPECT_FLOAT_EQ(label->fontSize, ProtoUIManager::Instance().defaultMessageOptions.size);
  // This runs past the duration of 1 passed to ShowMessage, with some room to spare, so the label
  // has to be off again.
  seconds(1.3);
  EXPECT_FALSE(label->enabled());
}

}  // namespace
}  // namespace protoui_test
