/*
 * Builds a row of four sibling tabs and reads their order back as a string of names, since a click
 * shows only in the sibling order. One test calls the click handler directly, the others go
 * through the button.
 */
#include "game/ui/protoui/TabView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProtoUiFixture.h"
#include "engine/ui/Button.h"

namespace protoui_test {
namespace {

class TabViewTest : public ProtoUiFixture {
 protected:
  void SetUp() override {
    ProtoUiFixture::SetUp();
    row = world_->createObject("Tabs", canvasObject());
    for (const char* name : {"A", "B", "C", "D"}) {
      auto* o = world_->createObject(name, row);
      auto* tab = o->add<TabView>();
      tab->TabButton = o->add<eng::Button>();
      tab->AutoAddClickEvent = true;
    }
    // The click handler has to be hooked to the button before a test clicks it; this frame gives
    // the tabs time for that.
    frames(1);
  }
  std::string order() const {
    std::string s;
    for (size_t i = 0; i < row->childCount(); ++i) s += row->child(i)->name();
    return s;
  }
  eng::SceneObject* tab(const char* name) const { return row->findChild(name); }

  eng::SceneObject* row = nullptr;
};

TEST_F(TabViewTest, ClickMovesTheTabOnePlaceLater) {
  struct Case {
    const char* clicked;
    const char* after;
  };
  // Each case starts from the order the previous one left.
  for (const Case& c : {Case{"A", "BACD"}, Case{"B", "ABCD"}, Case{"C", "ABDC"}, Case{"C", "ABDC"}, Case{"A", "BADC"}}) {
    tab(c.clicked)->get<TabView>()->OnButton_Clicked();
    EXPECT_EQ(order(), c.after) << "after clicking " << c.clicked;
  }
}

TEST_F(TabViewTest, AutoAddedClickReordersThroughTheButton) {
  tab("B")->get<eng::Button>()->click();
  EXPECT_EQ(order(), "ACBD");
  EXPECT_EQ(row->childCount(), 4u) << "no helper object is left behind";
}

TEST_F(ProtoUiFixture, TabWithoutAutoAddIgnoresItsButton) {
  auto* row = world_->createObject("Tabs", canvasObject());
  auto* a = world_->createObject("A", row);
  world_->createObject("B", row);
  auto* tab = a->add<TabView>();
  tab->TabButton = a->add<eng::Button>();
  frames(1);
  a->get<eng::Button>()->click();
  // AutoAddClickEvent was left at its default, so A keeps its place although B follows it.
  EXPECT_EQ(row->child(0), a);
}

}  // namespace
}  // namespace protoui_test
