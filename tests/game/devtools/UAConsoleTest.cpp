/*
 * Checks the developer console, which gathers the marked methods and fields of active components
 * and offers them as buttons, keys and sliders. The first fixture loads a small scene of its own
 * with the console on or off and works the controls directly. The second loads the shipped console
 * part over a full-screen game button and sends taps through the UiSystem, so it also covers
 * layout and which canvas takes a tap. In both, the console needs one frame after loading before
 * its commands can be checked, and the controls are looked up only after Show or a tap has opened
 * it.
 */
#include "game/devtools/UAConsole.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/devtools/ConsoleSlider.h"
#include "support/EngineFixture.h"

namespace {

// Counts the calls that reach it, so a test sees whether a command ran and how often. On a method
// the mark holds a name and a key, which may be empty; on a field it holds a name and two floats.
struct Commands : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Commands>("ConsoleTestCommands")
                                        .base<eng::Component>()
                                        .method<&Commands::Boom>(ConsoleCommand("Boom", "B"))
                                        .method<&Commands::Quiet>(ConsoleCommand("Quiet", ""))
                                        .field<&Commands::speed>(ConsoleCommand("Speed", 0.0f, 1.0f))
                                        .done();
    return t;
  }
  void Boom() { ++booms; }
  void Quiet() { ++quiets; }
  float speed = 0.25f;
  int booms = 0;
  int quiets = 0;
};

// Both templates are inactive and sit directly under Canvas, while the rows made from them go
// under Blocker. The tests tell a copy from its template by that parent. The Sleeping object
// carries the same commands but is inactive.
const char* ConsoleScene = R"({"objects": [
  {"name": "Console", "components": [{"type": "UAConsole", "Enabled": %ENABLED%,
     "ConsoleCanvas": {"ref": "canvas", "component": "Canvas"}, "InputBlocker": {"ref": "blocker"},
     "ConsoleButton": {"ref": "buttonTemplate"}, "ConsoleSlider": {"ref": "sliderTemplate"}}]},
  {"name": "Canvas", "id": "canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Blocker", "id": "blocker", "components": [{"type": "RectTransform"}]},
    {"name": "ButtonTemplate", "id": "buttonTemplate", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "SliderTemplate", "id": "sliderTemplate", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "ConsoleSlider",
        "Slider": {"ref": "sliderTemplate", "component": "Slider"},
        "Name": {"ref": "sliderName", "component": "Text"}, "Value": {"ref": "sliderValue", "component": "Text"}},
        {"type": "Slider"}],
     "children": [{"name": "SliderName", "id": "sliderName", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                  {"name": "SliderValue", "id": "sliderValue", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
  ]},
  {"name": "Commands", "components": [{"type": "ConsoleTestCommands"}]},
  {"name": "Sleeping", "active": false, "components": [{"type": "ConsoleTestCommands"}]}
]})";

class UAConsoleTest : public test::EngineFixture {
 protected:
  void load(bool enabled) {
    registerGameTypes();
    // Builds the table of this test-only type, so that the scene can name it.
    Commands::staticType();
    std::string text = ConsoleScene;
    // The 9 is the length of the placeholder, which is replaced by a bare JSON true or false.
    text.replace(text.find("%ENABLED%"), 9, enabled ? "true" : "false");
    world_->loadSceneFromText(text, "ConsoleTest");
    frames(1);
    console = world_->find<UAConsole>();
    commands = world_->find<Commands>();
  }
  std::vector<std::string> buttonLabels() const {
    std::vector<std::string> out;
    for (eng::Button* b : world_->findAll<eng::Button>())
      if (b->object().parent() && b->object().parent()->name() == "Blocker")
        out.push_back(b->object().getInChildren<eng::Text>()->text);
    return out;
  }
  void press(const char* key) {
    // Opens the input frame before the key goes down, so the press belongs to the frame that runs
    // next.
    world_->input().beginFrame();
    world_->input().pressKey(key);
    frames(1);
    world_->input().releaseKey(key);
  }
  UAConsole* console = nullptr;
  Commands* commands = nullptr;
};

TEST_F(UAConsoleTest, DisabledConsoleHidesAndIgnoresEverything) {
  load(false);
  // One frame after loading, the disabled console has already switched its canvas off.
  EXPECT_FALSE(console->ConsoleCanvas->object().activeSelf());
  console->Show();
  EXPECT_FALSE(console->consoleVisible());
  press("B");
  EXPECT_EQ(commands->booms, 0);
}

TEST_F(UAConsoleTest, FindsMarkedMembersOfActiveComponentsMethodsFirst) {
  load(true);
  // Three entries and not six, as Sleeping has the same three marks. ASSERT protects the indexing
  // below.
  ASSERT_EQ(console->cache().size(), 3u) << "the inactive object's commands never appear";
  EXPECT_EQ(console->cache()[0]->Name, "Boom");
  EXPECT_EQ(console->cache()[1]->Name, "Quiet");
  EXPECT_EQ(console->cache()[2]->Name, "Speed");
}

TEST_F(UAConsoleTest, ShowBuildsTheControlsOnceAndToggles) {
  load(true);
  console->Show();
  frames(1);
  EXPECT_TRUE(console->InputBlocker->activeSelf());
  EXPECT_EQ(buttonLabels(), (std::vector<std::string>{"Boom", "Quiet"}));
  // Show is a toggle: a second call hides the open console.
  console->Show();
  EXPECT_FALSE(console->InputBlocker->activeSelf());
  console->Show();
  frames(1);
  EXPECT_EQ(buttonLabels().size(), 2u) << "a third Show shows the same buttons, not new ones";
  // Clicks each button with this label, so a count of 1 also proves that no second copy was made.
  for (eng::Button* b : world_->findAll<eng::Button>())
    if (b->object().getInChildren<eng::Text>()->text == "Quiet") b->click();
  EXPECT_EQ(commands->quiets, 1);
}

TEST_F(UAConsoleTest, KeysWorkWhileHidden) {
  load(true);
  press("B");
  EXPECT_EQ(commands->booms, 1);
  // Q is the first letter of Quiet; a key must not be derived from the name.
  press("Q");
  EXPECT_EQ(commands->quiets, 0) << "a command without a key has none";
}

TEST_F(UAConsoleTest, SliderShowsAndWritesTheField) {
  load(true);
  console->Show();
  frames(1);
  ConsoleSlider* view = nullptr;
  // The template has a ConsoleSlider too, but its parent is Canvas, so this picks the copy.
  for (ConsoleSlider* s : world_->findAll<ConsoleSlider>())
    if (s->object().parent()->name() == "Blocker") view = s;
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->Slider->value(), 0.25f);
  EXPECT_EQ(view->Value->text, "0.25");
  EXPECT_EQ(view->Name->text, "Speed");
  // The change must pass from the slider to the field and the value label within this call, as no
  // frame runs before the checks. The label has two decimals, so 0.5 reads 0.50.
  view->Slider->setValue(0.5f);
  EXPECT_FLOAT_EQ(commands->speed, 0.5f);
  EXPECT_EQ(view->Value->text, "0.50");
}

TEST_F(UAConsoleTest, AMisspeltKeyIsReportedOnceAndTheOthersStillWork) {
  struct BadKey : eng::Component {
    ENG_REFLECTED() {
      static const eng::TypeInfo& t = eng::describe<BadKey>("ConsoleTestBadKey")
                                          .base<eng::Component>()
                                          .method<&BadKey::Go>(ConsoleCommand("Go", "Shift+W"))
                                          .done();
      return t;
    }
    void Go() {}
  };
  BadKey::staticType();
  // Created before the scene is loaded, so the console meets this component when it gathers its
  // commands. The log capture also starts before the load, to catch a report made then.
  auto* o = world_->createObject("Bad");
  o->add<BadKey>();
  eng::LogCapture log;
  load(true);
  press("B");
  press("B");
  EXPECT_EQ(commands->booms, 2);
  // At least three frames have run by now, one in load and one in each press, so a report per
  // frame would count higher.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("Shift+W"));
}

// The slider reads and writes a float: on any other member it would show 0.00 and then a value
// it never wrote.
TEST_F(UAConsoleTest, ASliderMarkOnAMemberItCannotWriteIsReportedAndLeftOut) {
  // Two members that a float slider cannot serve, for different reasons: count is an integer, and
  // half is a float property with a getter and no way to write it.
  struct WrongFields : eng::Component {
    ENG_REFLECTED() {
      static const eng::TypeInfo& t = eng::describe<WrongFields>("ConsoleTestWrongFields")
                                          .base<eng::Component>()
                                          .field<&WrongFields::count>(ConsoleCommand("Count", 0.0f, 10.0f))
                                          .property<&WrongFields::half>(ConsoleCommand("Half", 0.0f, 1.0f))
                                          .done();
      return t;
    }
    float half() const { return 0.5f; }
    int32_t count = 5;
  };
  WrongFields::staticType();
  world_->createObject("Wrong")->add<WrongFields>();
  eng::LogCapture log;
  load(true);
  std::vector<std::string> names;
  for (auto& entry : console->cache()) names.push_back(entry->Name);
  // Both marks are dropped without disturbing the commands of the scene's own object.
  EXPECT_EQ(names, (std::vector<std::string>{"Boom", "Quiet", "Speed"}));
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("ConsoleTestWrongFields.count")) << "the message names the member";
  EXPECT_TRUE(log.contains("ConsoleTestWrongFields.half"));
}

/// The shipped console part switched on as a developer's run does it, over a full-screen button
/// of the game below it: taps go where a finger would put them.
class ShippedConsoleTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameTypes();
    Commands::staticType();
    // Turns the taps into clicks on whatever lies under them. It holds on to the world, so
    // TearDown has to let it go first.
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({540, 960});
    // Play is anchored to all four corners with no size of its own, so it fills the screen and any
    // tap the console does not take counts as a play. Two objects carry the commands, which gives
    // the open console two sets of rows.
    world_->loadSceneFromText(R"({"objects": [
      {"include": "scenes/boot/console.json"},
      {"name": "GameCanvas", "components": [{"type": "Canvas", "sortOrder": 10}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Commands", "components": [{"type": "ConsoleTestCommands"}]},
      {"name": "More commands", "components": [{"type": "ConsoleTestCommands"}]}
    ]})",
                              "Boot");
    console = world_->find<UAConsole>();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->Enabled) << "the shipped game starts with the console off";
    // Switched on before the first frame, so the console starts up enabled.
    console->Enabled = true;
    frames(1);
    for (eng::Button* b : world_->findAll<eng::Button>())
      if (b->object().name() == "Play") b->clicked.subscribe(eng::ListenerKey::token(this), [this] { ++plays; });
  }
  void TearDown() override {
    // Must come before the base TearDown, because the UiSystem was built on world_.
    ui_.reset();
    EngineFixture::TearDown();
  }
  // Inactive objects of the same name are passed over. A function that returns a value cannot use
  // ASSERT, so a miss is recorded as a failure and a default point is returned.
  eng::Vec2 centreOf(const std::string& name) {
    for (eng::RectTransform* rt : world_->findAll<eng::RectTransform>())
      if (rt->object().name() == name && rt->object().activeInHierarchy()) return rt->screenCentre();
    ADD_FAILURE() << "no active " << name;
    return {};
  }
  void press(const char* key) {
    world_->input().beginFrame();
    world_->input().pressKey(key);
    frames(1);
    // The release gets a frame of its own, so a second press of the same key counts as a new one.
    world_->input().beginFrame();
    world_->input().releaseKey(key);
    frames(1);
  }
  std::unique_ptr<eng::UiSystem> ui_;
  UAConsole* console = nullptr;
  int plays = 0;
};

TEST_F(ShippedConsoleTest, TheToggleOpensAndClosesAndEscapeCloses) {
  const eng::Vec2 toggle = centreOf("ConsoleToggle");
  tapAt(toggle);
  ASSERT_TRUE(console->consoleVisible());
  EXPECT_TRUE(console->InputBlocker->activeSelf());
  tapAt(toggle);
  EXPECT_FALSE(console->consoleVisible()) << "the open console's blocker must not swallow its own toggle";
  EXPECT_FALSE(console->InputBlocker->activeSelf());

  tapAt(toggle);
  ASSERT_TRUE(console->consoleVisible());
  press("Escape");
  EXPECT_FALSE(console->consoleVisible());
  // The console is closed here, so a key that toggled would open it again.
  press("Escape");
  EXPECT_FALSE(console->consoleVisible()) << "Escape only closes";
}

// Two buttons, the slider with its name label above it and its value beside it, then the same
// again: no row may cover another's, or a label would sit on the button above.
TEST_F(ShippedConsoleTest, TheRowsOfTheOpenConsoleDoNotCoverEachOther) {
  tapAt(centreOf("ConsoleToggle"));
  ASSERT_TRUE(console->consoleVisible());
  struct Row {
    std::string name;
    eng::Rect box;  // the control and its labels
  };
  std::vector<Row> rows;
  for (size_t i = 0; i < console->InputBlocker->childCount(); ++i) {
    eng::SceneObject* row = console->InputBlocker->child(i);
    // The blocker may hold children that are not rows; only those with a button or a slider are
    // measured.
    if (!row->get<eng::Button>() && !row->get<::ConsoleSlider>()) continue;
    eng::Rect box = row->get<eng::RectTransform>()->screenRect();
    for (eng::Text* t : row->getAllInChildren<eng::Text>()) {
      const eng::Rect r = t->object().get<eng::RectTransform>()->screenRect();
      // Grows the box to the smallest one around both, with the lower of the two minima and the
      // higher of the two maxima on each axis. A label that sticks out of its control therefore
      // counts as part of the row.
      box = eng::Rect::fromCorners(glm::min(box.min(), r.min()), glm::max(box.max(), r.max()));
    }
    rows.push_back({row->name(), box});
  }
  // Two objects with two buttons and one slider each give 2 * 3 = 6 rows.
  ASSERT_EQ(rows.size(), 6u);
  // Rows run from top to bottom while y grows upwards. If one row spans 100 to 140, the next may
  // reach up to 100 at most; touching edges are allowed.
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    EXPECT_LE(rows[i + 1].box.yMax(), rows[i].box.yMin()) << rows[i + 1].name << " reaches up into " << rows[i].name;
}

TEST_F(ShippedConsoleTest, AnOpenConsoleHoldsTheGameAndAClosedOneLetsTapsThrough) {
  // The centre of the 540 by 960 screen set up above, which Play covers.
  const eng::Vec2 middle{270, 480};
  tapAt(middle);
  EXPECT_EQ(plays, 1) << "a closed console takes no taps";
  tapAt(centreOf("ConsoleToggle"));
  tapAt(middle);
  EXPECT_EQ(plays, 1) << "while open, the console is in front of the game";
  press("Escape");
  tapAt(middle);
  EXPECT_EQ(plays, 2);
}

}  // namespace
