/*
 * Checks which object a view takes as its content, how showing and hiding switch that object, and
 * when the OnShow and OnHide hooks run. The tests load small scenes from JSON, where creating a
 * view may already hide its content, and compare object states and a journal of hook calls with
 * what is expected. The journal belongs to the fixture and the views reach it through a static
 * pointer, so it has to be connected before a scene loads.
 */
#include "game/core/HyperView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/HyperUI.h"
#include "support/EngineFixture.h"

namespace {

/// A view that writes down every hook it hears, with its object's name, into one shared journal.
class JournalView : public HyperView {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<JournalView>("JournalView").base<HyperView>().done();
    return t;
  }
  // Static because the scene loader creates the views, which leaves no chance to hand each one its
  // journal; null while no test is running.
  static inline std::vector<std::string>* journal = nullptr;
  void OnShow() override { write("show"); }
  void OnHide() override { write("hide"); }

 private:
  void write(const char* what) {
    if (journal) journal->push_back(object().name() + " " + what);
  }
};

class HyperViewTest : public test::EngineFixture {
 protected:
  // The type must be described and the journal connected before a test calls load, since creating
  // a view can already run OnHide.
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameCoreTypes();
    JournalView::staticType();
    JournalView::journal = &journal;
  }
  void TearDown() override {
    // Disconnected before the base fixture tears down, so a hook that runs from then on writes
    // nothing into a vector about to go.
    JournalView::journal = nullptr;
    EngineFixture::TearDown();
  }
  /// Loads the objects (a JSON array) as a scene; the views here have no game controller to find.
  void load(const std::string& objects) { ASSERT_NE(world_->loadSceneFromText(R"({"objects": )" + objects + "}", "Views"), nullptr); }
  JournalView* view(const std::string& name) { return object(name)->get<JournalView>(); }

  // Exists from the fixture's construction, so it also catches what is logged while a scene loads.
  eng::LogCapture log;
  std::vector<std::string> journal;
};

TEST_F(HyperViewTest, TakesTheFirstChildAsContentAndHidesItWhenCreated) {
  load(R"([{"name": "Screen", "components": [{"type": "JournalView"}],
            "children": [{"name": "First"}, {"name": "Second"}]}])");
  JournalView* v = view("Screen");
  EXPECT_EQ(v->View.get(), object("First"));
  EXPECT_FALSE(object("First")->activeSelf());
  EXPECT_TRUE(object("Second")->activeSelf()) << "only the content is switched";
  EXPECT_TRUE(v->object().activeSelf()) << "the view itself stays active";
  EXPECT_FALSE(v->IsVisible());
  EXPECT_EQ(journal, std::vector<std::string>{"Screen hide"}) << "the creation step's Hide runs the view's own OnHide";
}

TEST_F(HyperViewTest, AuthoredContentWinsOverTheFirstChild) {
  // The ref gives the object's id, "panel", not its name, "Panel".
  load(R"([{"name": "Screen", "components": [{"type": "JournalView", "View": {"ref": "panel"}}],
            "children": [{"name": "First"}, {"name": "Panel", "id": "panel"}]}])");
  EXPECT_EQ(view("Screen")->View.get(), object("Panel"));
  EXPECT_TRUE(object("First")->activeSelf());
  EXPECT_FALSE(object("Panel")->activeSelf());
}

TEST_F(HyperViewTest, WithoutHideOnAwakeTheContentStaysAsAuthored) {
  // IsVisible follows the authored state: A is active by default, B is authored inactive.
  load(R"([{"name": "Shown", "components": [{"type": "JournalView", "HideOnAwake": false}], "children": [{"name": "A"}]},
           {"name": "Off", "components": [{"type": "JournalView", "HideOnAwake": false}],
            "children": [{"name": "B", "active": false}]}])");
  EXPECT_TRUE(view("Shown")->IsVisible());
  EXPECT_FALSE(view("Off")->IsVisible());
  EXPECT_TRUE(journal.empty()) << "no hook runs until something calls Show or Hide";
}

TEST_F(HyperViewTest, ShowAndHideSwitchTheContentAndAlwaysRunTheirHooks) {
  load(R"([{"name": "Screen", "components": [{"type": "JournalView"}], "children": [{"name": "Content"}]}])");
  JournalView* v = view("Screen");
  // Drops the "Screen hide" written on creation, so the four calls below account for every entry.
  journal.clear();

  v->Show();
  EXPECT_TRUE(v->IsVisible());
  v->Show();
  v->Hide();
  EXPECT_FALSE(v->IsVisible());
  v->Hide();
  EXPECT_EQ(journal, (std::vector<std::string>{"Screen show", "Screen show", "Screen hide", "Screen hide"}));
}

TEST_F(HyperViewTest, IsVisibleNeedsEveryParentOfTheContentActive) {
  load(R"([{"name": "Frame", "id": "frame", "children": [{"name": "Content", "id": "content"}]},
           {"name": "Screen", "components": [{"type": "JournalView", "View": {"ref": "content"}}]}])");
  JournalView* v = view("Screen");
  object("Frame")->setActive(false);
  // Show sets Content's own flag while Frame is off; turning Frame on later is enough to make it
  // visible, with no second Show.
  v->Show();
  EXPECT_TRUE(object("Content")->activeSelf());
  EXPECT_FALSE(v->IsVisible());
  object("Frame")->setActive(true);
  EXPECT_TRUE(v->IsVisible());
}

TEST_F(HyperViewTest, AViewWithoutContentSaysSoAndShowsNothing) {
  load(R"([{"name": "Empty", "components": [{"type": "JournalView"}]}])");
  JournalView* v = view("Empty");
  EXPECT_TRUE(log.contains("JournalView on 'Empty' has no content")) << testing::PrintToString(log.texts());
  v->Show();
  EXPECT_FALSE(v->IsVisible());
  // The first entry comes from creation, the second from Show: the hooks run even with no content
  // to switch.
  EXPECT_EQ(journal, (std::vector<std::string>{"Empty hide", "Empty show"}));
}

TEST_F(HyperViewTest, HideAllViewsHidesActiveViewsParentsFirstAndSkipsInactiveBranches) {
  // Outer's content holds Inner; Parked sits below an inactive object; Side is a sibling branch.
  load(R"([{"name": "UI", "components": [{"type": "HyperUI"}, {"type": "JournalView", "HideOnAwake": false}],
            "children": [
              {"name": "UiContent"},
              {"name": "Outer", "components": [{"type": "JournalView", "HideOnAwake": false}],
               "children": [{"name": "OuterContent", "children": [
                  {"name": "Inner", "components": [{"type": "JournalView", "HideOnAwake": false}],
                   "children": [{"name": "InnerContent"}]}]}]},
              {"name": "Shelf", "active": false, "children": [
                  {"name": "Parked", "components": [{"type": "JournalView", "HideOnAwake": false}],
                   "children": [{"name": "ParkedContent"}]}]},
              {"name": "Side", "components": [{"type": "JournalView", "HideOnAwake": false}],
               "children": [{"name": "SideContent"}]}]}])");
  // HideOnAwake is false throughout, so every journal entry comes from this call. Hiding Outer
  // switches off OuterContent, which holds Inner, yet Inner must still be hidden: looking for
  // active views only after each hide would miss it. UI's content is its first child, UiContent,
  // so hiding UI leaves Outer and Side active.
  object("UI")->get<HyperUI>()->HideAllViews();

  EXPECT_EQ(journal, (std::vector<std::string>{"UI hide", "Outer hide", "Inner hide", "Side hide"}));
  EXPECT_FALSE(object("InnerContent")->activeSelf()) << "a nested view is hidden though its parent view hid first";
  EXPECT_TRUE(object("ParkedContent")->activeSelf()) << "views below an inactive object are left alone";
}

}  // namespace
