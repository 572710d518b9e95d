/*
 * Loads a scene with a camera, a call probe and a whole kit from JSON text, then drives the
 * manager's public operations and checks which objects are active, what the labels say and where
 * the confetti hangs. Most tests go through load(), which fills the world before it asks for the
 * instance, and then find objects by name, so the names in the scene text matter as much as its
 * structure. Authored events come back through the probe, whose callback lets a test look at the
 * screens in the middle of a button hit.
 */
#include "game/ui/protoui/ProtoUIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "ProtoUiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace protoui_test {
namespace {

using eng::Vec3;

/// The nine parts of a kit, each on an object of its own below the manager.
std::string kitScene(const std::string& managerFields = "") {
  // The text is cut inside the manager's component so that managerFields lands right after its
  // last field. It must be empty or begin with a comma, as in `, "useCoins": false`, or the JSON
  // no longer parses.
  return R"({"objects": [
    {"name": "Camera", "id": "cam", "position": [0, 5, -10], "components": [{"type": "Camera", "isMain": true}]},
    {"name": "Probe", "id": "probe", "components": [{"type": "ProtoCallProbe"}]},
    {"name": "Kit", "id": "kit", "components": [{"type": "Canvas"},
      {"type": "ProtoUIManager", "defaultMessageOptions": {"size": 50, "color": "#FF0000"},
       "onNextLevelEvent": [{"target": {"ref": "probe", "component": "ProtoCallProbe"}, "method": "Called"}],
       "onRestartLevelEvent": [{"target": {"ref": "probe", "component": "ProtoCallProbe"}, "method": "Called"}])" +
         managerFields + R"(}],
     "children": [
      {"name": "Success", "components": [{"type": "RectTransform"}, {"type": "ScreenSuccess", "levelText": {"ref": "lvl", "component": "Text"}}],
       "children": [{"name": "LevelLabel", "id": "lvl", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Fail", "components": [{"type": "RectTransform"}, {"type": "ScreenFail", "reasonText": {"ref": "why", "component": "Text"}}],
       "children": [{"name": "Reason", "id": "why", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Slide", "components": [{"type": "RectTransform"}, {"type": "ScreenTutorialSlide"}]},
      {"name": "Swerve", "components": [{"type": "RectTransform"}, {"type": "ScreenTutorialSwerve"}]},
      {"name": "Swipe", "components": [{"type": "RectTransform"}, {"type": "ScreenTutorialSwipe"}]},
      {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "CoinCounter"}]},
      {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "LevelProgress"}]},
      {"name": "Confetti", "position": [0, -1, 6], "components": [{"type": "ParticleEffect", "playOnCreate": false, "count": 4}],
       "children": [{"name": "MoreConfetti", "components": [{"type": "ParticleEffect", "playOnCreate": false, "count": 4}]}]},
      {"name": "Message", "components": [{"type": "RectTransform", "sizeDelta": [1000, 1920]}, {"type": "Text"}, {"type": "SimpleMessage"}]}
     ]}
  ]})";
}

class ProtoUIManagerTest : public ProtoUiFixture {
 protected:
  // A failed load is recorded with EXPECT, because ASSERT needs a function that returns void and
  // this one returns a reference.
  ProtoUIManager& load(const std::string& managerFields = "") {
    EXPECT_NE(world_->loadSceneFromText(kitScene(managerFields), "Kit", "KitTest.json"), nullptr);
    probe = world_->find<CallProbe>();
    return ProtoUIManager::Instance();
  }
  // Reads the object's own flag, whatever its parents' state. The name must exist in the loaded
  // scene, since named() returns null otherwise.
  bool active(const std::string& name) { return named(name)->activeSelf(); }

  // Belongs to the loaded scene; null until load() has looked it up.
  CallProbe* probe = nullptr;
};

TEST_F(ProtoUIManagerTest, InstanceWithoutAManagerFailsWithTheKitsMessage) {
  // With an object in the world, it is the missing manager and not an empty world that makes the
  // lookup fail.
  world_->createObject("Nothing here");
  try {
    ProtoUIManager::Instance();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "You need to place 'ProtoUIManager' prefab into scene");
  }
}

TEST_F(ProtoUIManagerTest, InstanceFindsTheManagerAndLooksAgainOnceItIsGone) {
  ProtoUIManager& first = load();
  EXPECT_EQ(&first, world_->find<ProtoUIManager>());
  EXPECT_EQ(&ProtoUIManager::Instance(), &first);
  // Takes effect at once, without a frame. From here on `first` dangles, so the next lookup has to
  // notice the loss instead of handing out the manager it found before.
  world_->destroyNow(named("Kit"));
  EXPECT_THROW(ProtoUIManager::Instance(), std::runtime_error);
}

TEST_F(ProtoUIManagerTest, StartsWithHintsAndResultScreensHiddenAndPartsFound) {
  // The capture must exist before load(), or warnings logged while the scene loads would be
  // missed.
  eng::LogCapture log;
  ProtoUIManager& kit = load();
  EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
  // No frame has been run, so the hiding has to be done by the time load() returns.
  for (const char* screen : {"Success", "Fail", "Slide", "Swerve", "Swipe"}) EXPECT_FALSE(active(screen)) << screen;
  ASSERT_NE(kit.Coins(), nullptr);
  ASSERT_NE(kit.Progress(), nullptr);
  EXPECT_TRUE(active("Coins"));
  EXPECT_TRUE(active("Progress"));
}

TEST_F(ProtoUIManagerTest, CounterAndProgressFollowTheirFlags) {
  // The two flags get opposite values, so applying one of them to both parts would be caught.
  load(R"(, "useCoins": false, "useProgress": true)");
  EXPECT_FALSE(active("Coins"));
  EXPECT_TRUE(active("Progress"));
}

TEST_F(ProtoUIManagerTest, MissingPartsAreReportedAndTheOperationsNeedingThemThrow) {
  eng::LogCapture log;
  ASSERT_NE(world_->loadSceneFromText(R"({"objects": [{"name": "Bare", "components": [{"type": "ProtoUIManager"}]}]})", "Bare"),
            nullptr);
  // The list is matched as one piece of text, so the order of the nine names counts as well as
  // their presence.
  EXPECT_TRUE(
      log.contains("missing parts below it: slide tutorial, swipe tutorial, swerve tutorial, fail screen, success screen, "
                   "coin counter, level progress, confetti effect, message"))
      << ::testing::PrintToString(log.texts());
  ProtoUIManager& kit = ProtoUIManager::Instance();
  EXPECT_THROW(kit.ShowMessage("hi"), std::runtime_error);
  EXPECT_THROW(kit.ShowTutorial(TutorialType::Slide), std::runtime_error);
  // The accessor reports a missing part as null, which callers must check, while the operations
  // above throw.
  EXPECT_EQ(kit.Coins(), nullptr);
}

TEST_F(ProtoUIManagerTest, OnlyTheLastTutorialAskedForIsShown) {
  ProtoUIManager& kit = load();
  kit.ShowTutorial(TutorialType::Slide);
  EXPECT_TRUE(active("Slide"));
  // There is no HideTutorial() in between: showing a hint has to take down the previous one
  // itself.
  kit.ShowTutorial(TutorialType::Swerve);
  EXPECT_FALSE(active("Slide"));
  EXPECT_TRUE(active("Swerve"));
  EXPECT_FALSE(active("Swipe"));
  kit.HideTutorial();
  for (const char* screen : {"Slide", "Swerve", "Swipe"}) EXPECT_FALSE(active(screen)) << screen;
}

TEST_F(ProtoUIManagerTest, AnUnknownTutorialTypeIsRefusedWithEveryHintHidden) {
  ProtoUIManager& kit = load();
  // A valid hint is up first, so the closing loop proves that the refused call still takes it
  // down.
  kit.ShowTutorial(TutorialType::Swipe);
  try {
    kit.ShowTutorial(static_cast<TutorialType>(7));
    FAIL() << "expected an out-of-range error";
  } catch (const std::out_of_range& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("type"), std::string::npos) << what;
    EXPECT_NE(what.find('7'), std::string::npos) << what;
  }
  for (const char* screen : {"Slide", "Swerve", "Swipe"}) EXPECT_FALSE(active(screen)) << screen;
}

TEST_F(ProtoUIManagerTest, LevelCompletedShowsTheLevelAndBurstsConfettiInFrontOfTheCamera) {
  ProtoUIManager& kit = load();
  eng::SceneObject* confetti = named("Confetti");
  eng::SceneObject* camera = named("Camera");
  // Puts the fail screen up first, so the next call has to hide it as well as show its own.
  kit.ShowLevelFailedScreen("Out of shapes");
  kit.ShowLevelCompletedScreen(5);
  EXPECT_TRUE(active("Success"));
  EXPECT_FALSE(active("Fail"));
  EXPECT_EQ(named("LevelLabel")->get<eng::Text>()->text, "Level 5");
  // The move below the camera happens within the call, before a frame runs.
  ASSERT_EQ(confetti->parent(), camera);
  EXPECT_EQ(confetti->localPosition(), Vec3(0, -1, 6)) << "the local pose is kept, so it sits in front of the camera";
  frames(1);
  auto* fx = confetti->get<eng::ParticleEffect>();
  auto* more = named("MoreConfetti")->get<eng::ParticleEffect>();
  ASSERT_EQ(fx->particles().size(), 4u);
  EXPECT_EQ(more->particles().size(), 4u) << "the effects below the confetti are the same burst";
  // The unrotated camera stands at (0, 5, -10), so the local point (0, -1, 6) comes out at (0, 4,
  // -4) in the world.
  const Vec3 thrownFrom = camera->transformPoint(Vec3(0, -1, 6));
  EXPECT_NEAR(glm::distance(fx->particles()[0].position, thrownFrom), 0.0f, 1e-4f);
  // The burst was thrown in the frame before; this one hands the object back while its particles
  // are still alive.
  frames(1);
  EXPECT_EQ(confetti->parent(), named("Kit")) << "once thrown the effect returns to the kit, so a level's camera cannot take it away";
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ProtoUIManagerTest, NoConfettiWhenTurnedOff) {
  ProtoUIManager& kit = load(R"(, "useConfetti": false)");
  kit.ShowLevelCompletedScreen(1);
  frames(1);
  EXPECT_FALSE(named("Confetti")->get<eng::ParticleEffect>()->isPlaying());
  EXPECT_EQ(named("Confetti")->parent(), named("Kit"));
}

TEST_F(ProtoUIManagerTest, ConfettiWithoutACameraIsAnError) {
  ProtoUIManager& kit = load();
  // Only the camera goes. The kit stays loaded, so the error comes from the confetti having
  // nothing to hang on.
  world_->destroyNow(named("Camera"));
  EXPECT_THROW(kit.Confetti(), std::runtime_error);
}

TEST_F(ProtoUIManagerTest, ResultButtonsHideBothScreensBeforeTheirCallListRuns) {
  struct Case {
    const char* name;
    void (ProtoUIManager::*hit)();
  };
  ProtoUIManager& kit = load();
  for (const Case& c : {Case{"next", &ProtoUIManager::NextButtonHit}, Case{"restart", &ProtoUIManager::RestartButtonHit}}) {
    SCOPED_TRACE(c.name);
    // Both start as true, so the expectations below also fail if the callback never runs.
    bool successSeenActive = true, failSeenActive = true;
    probe->calls = 0;
    // Captures locals of this loop pass, so it may only run while the pass lasts; the next pass
    // replaces it.
    probe->onCall = [&] {
      successSeenActive = active("Success");
      failSeenActive = active("Fail");
    };
    kit.ShowLevelFailedScreen("again");
    // Switched on by hand, because the call above leaves only the fail screen up and the hit has
    // to hide both.
    named("Success")->setActive(true);
    (kit.*c.hit)();
    // Both call lists target the same probe, so a count of one also shows that the other button's
    // list did not run.
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(successSeenActive);
    EXPECT_FALSE(failSeenActive);
  }
}

TEST_F(ProtoUIManagerTest, MessageFormsPassTheirDurationAlignmentAndOptions) {
  ProtoUIManager& kit = load();
  frames(1);
  auto* label = named("Message")->get<eng::Text>();
  auto* rect = named("Message")->get<eng::RectTransform>();
  auto* message = named("Message")->get<SimpleMessage>();
  const ProtoUIFontOptions given(eng::Color(0, 1, 0, 1), 30);
  // A message without a duration counts down from the largest float, from which subtracting a
  // frame's time changes nothing.
  const float untilHidden = std::numeric_limits<float>::max();
  struct Case {
    const char* name;
    std::function<void()> show;
    // The pivot's height is one minus the alignment: 0.2 gives 0.8 and 0.9 gives 0.1, while the
    // default stays at 0.5.
    float elapsed, pivotY, size;
  };
  // A number after the text is a duration, except when options follow it directly: in the last
  // case 0.9 is the alignment and the message stays until hidden.
  const Case cases[] = {
      {"message", [&] { kit.ShowMessage("m"); }, untilHidden, 0.5f, 50},
      {"duration", [&] { kit.ShowMessage("m", 3); }, 3, 0.5f, 50},
      {"duration, alignment", [&] { kit.ShowMessage("m", 3, 0.2f); }, 3, 0.8f, 50},
      {"duration, alignment, options", [&] { kit.ShowMessage("m", 3, 0.2f, given); }, 3, 0.8f, 30},
      {"options", [&] { kit.ShowMessage("m", given); }, untilHidden, 0.5f, 30},
      {"alignment, options", [&] { kit.ShowMessage("m", 0.9f, given); }, untilHidden, 0.1f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    EXPECT_EQ(label->text, "m");
    EXPECT_TRUE(label->enabled());
    // No frame runs between showing and checking, so the countdown still holds the full duration.
    EXPECT_FLOAT_EQ(message->elapsedTime(), c.elapsed);
    EXPECT_FLOAT_EQ(rect->pivot.y, c.pivotY);
    EXPECT_FLOAT_EQ(rect->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(label->fontSize, c.size);
    // The size tells which options are expected: 50 goes with the red of the scene's defaults, 30
    // with the green of `given`.
    EXPECT_EQ(label->color, c.size == 50 ? eng::Color(1, 0, 0, 1) : given.color);
  }
}

}  // namespace
}  // namespace protoui_test
