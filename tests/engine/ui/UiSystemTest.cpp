#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using eng::Vec2;

/// Records every pointer hook it hears, in order.
struct Spy : eng::Component, eng::PointerHandler {
  static const eng::TypeInfo& staticType() {
    static const eng::TypeInfo& t = eng::describe<Spy>("UiSpy").base<eng::Component>().done();
    return t;
  }
  const eng::TypeInfo& type() const override { return staticType(); }
  std::vector<std::string> heard;
  void onPointerDown(const eng::PointerEvent&) override { heard.push_back("down"); }
  void onPointerUp(const eng::PointerEvent&) override { heard.push_back("up"); }
  void onPointerClick(const eng::PointerEvent&) override { heard.push_back("click"); }
};

class PointerRouting : public test::UiFixture {
 protected:
  /// A button with an image, counting its clicks.
  eng::Button* button(const std::string& name, Vec2 pos, Vec2 size, int* clicks, eng::SceneObject* parent = nullptr) {
    auto* rt = box(name, pos, size, parent);
    rt->object().add<eng::Image>();
    auto* b = rt->object().add<eng::Button>();
    b->clicked.subscribe(eng::ListenerKey::token(clicks), [clicks] { ++*clicks; });
    return b;
  }
  Vec2 centre(eng::Component* c) { return c->object().get<eng::RectTransform>()->screenCentre(); }
};

TEST_F(PointerRouting, ButtonClicksOnPressAndReleaseOverIt) {
  setScreen({540, 960});
  int a = 0, b = 0;
  auto* left = button("Left", {-300, 0}, {200, 100}, &a);
  auto* right = button("Right", {300, 0}, {200, 100}, &b);

  tap(centre(left));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down on one, up on the other: neither clicks.
  press(centre(left));
  release(centre(right));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down and up within one frame still counts as a tap.
  world_->input().beginFrame();
  world_->input().setPointer(true, centre(right));
  world_->input().setPointer(false, centre(right));
  frames(1);
  EXPECT_EQ(b, 1);

  // Outside every element nothing happens.
  tap({5, 5});
  EXPECT_EQ(a + b, 2);
}

TEST_F(PointerRouting, NoClickWhenNotInteractable) {
  int n = 0;
  auto* b = button("B", {0, 0}, {200, 100}, &n);
  b->interactable = false;
  tap(centre(b));
  EXPECT_EQ(n, 0);

  b->interactable = true;
  auto* group = canvasObject_->add<eng::CanvasGroup>();
  group->interactable = false;
  tap(centre(b));
  EXPECT_EQ(n, 0) << "a group above that is not interactable";

  group->interactable = true;
  b->object().setActive(false);
  tap(centre(b));
  EXPECT_EQ(n, 0) << "an inactive button is not hit";
  b->object().setActive(true);
  tap(centre(b));
  EXPECT_EQ(n, 1);
}

TEST_F(PointerRouting, TopMostElementWins) {
  int under = 0, over = 0;
  auto* first = button("Under", {0, 0}, {300, 300}, &under);
  auto* second = button("Over", {50, 0}, {300, 300}, &over);
  Vec2 overlap = centre(first);
  tap(overlap);
  EXPECT_EQ(over, 1) << "the later sibling is drawn on top";
  EXPECT_EQ(under, 0);

  // Moving it earlier among its siblings puts it beneath.
  second->object().setParent(nullptr, false);
  second->object().setParent(canvasObject_, false);
  first->object().setParent(nullptr, false);
  first->object().setParent(canvasObject_, false);
  tap(overlap);
  EXPECT_EQ(under, 1);

  // A decoration that is not a raycast target lets the tap through; one that is blocks it.
  auto* cover = box("Cover", {0, 0}, {1000, 1000})->object().add<eng::Image>();
  cover->raycastTarget = false;
  tap(overlap);
  EXPECT_EQ(under, 2);
  cover->raycastTarget = true;
  tap(overlap);
  EXPECT_EQ(under, 2);
  // So does a group that does not block raycasts.
  cover->object().add<eng::CanvasGroup>()->blocksRaycasts = false;
  tap(overlap);
  EXPECT_EQ(under, 3);
}

TEST_F(PointerRouting, CanvasesStackBySortOrder) {
  int low = 0, high = 0;
  auto* popupObject = world_->createObject("Popup");
  auto* popup = popupObject->add<eng::Canvas>();
  // The popup canvas comes later in the scene but has the lower sort order, so it lies beneath.
  popup->sortOrder = -1;
  button("Base", {0, 0}, {400, 400}, &high);
  auto* p = button("PopupButton", {0, 0}, {400, 400}, &low, popupObject);
  tap(centre(p));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  popup->sortOrder = 1;
  tap(centre(p));
  EXPECT_EQ(low, 1);
  popup->setEnabled(false);
  tap(centre(p));
  EXPECT_EQ(high, 2) << "a disabled canvas is neither drawn nor hit";
}

TEST_F(PointerRouting, ALabelOnAButtonPassesTheTapToTheButton) {
  int n = 0;
  auto* b = button("B", {0, 0}, {300, 120}, &n);
  auto* label = box("Label", {0, 0}, {280, 100}, &b->object());
  label->object().add<eng::Text>()->text = "PLAY";
  ASSERT_EQ(ui_->raycast(centre(b)), label->object().get<eng::Graphic>());
  tap(centre(b));
  EXPECT_EQ(n, 1);
}

TEST_F(PointerRouting, HandlersHearDownUpAndClickInOrder) {
  auto* rt = box("Spied", {0, 0}, {200, 200});
  rt->object().add<eng::Image>();
  auto* spy = rt->object().add<Spy>();
  press(rt->screenCentre());
  EXPECT_EQ(spy->heard, std::vector<std::string>{"down"});
  EXPECT_EQ(ui_->pressed(), &rt->object());
  release({0, 0});
  EXPECT_EQ(spy->heard, (std::vector<std::string>{"down", "up"})) << "up wherever released, no click outside";
  tap(rt->screenCentre());
  EXPECT_EQ(spy->heard, (std::vector<std::string>{"down", "up", "down", "up", "click"}));
  EXPECT_EQ(ui_->pressed(), nullptr);
}

TEST_F(PointerRouting, MasksClipHits) {
  auto* viewport = box("Viewport", {0, 0}, {200, 200});
  viewport->object().add<eng::RectMask>();
  int n = 0;
  auto* outside = button("Outside", {300, 0}, {100, 100}, &n, &viewport->object());
  tap(centre(outside));
  EXPECT_EQ(n, 0);
  viewport->object().get<eng::RectMask>()->setEnabled(false);
  tap(centre(outside));
  EXPECT_EQ(n, 1);
}

TEST_F(PointerRouting, DrawOrderIsHierarchyOrderPerCanvas) {
  auto* a = box("A", {0, 0}, {10, 10})->object().add<eng::Image>();
  auto* a1 = box("A1", {0, 0}, {10, 10}, &a->object())->object().add<eng::Text>();
  auto* b = box("B", {0, 0}, {10, 10})->object().add<eng::Image>();
  auto* disabled = box("Off", {0, 0}, {10, 10})->object().add<eng::Image>();
  disabled->setEnabled(false);
  auto order = ui_->drawOrder();
  std::vector<eng::Graphic*> want = {a, a1, b};
  EXPECT_EQ(order, want);
}

// The way a scene binds a button to a method of another component (the developer console's Show()).
struct Console : eng::Component {
  static const eng::TypeInfo& staticType() {
    static const eng::TypeInfo& t = eng::describe<Console>("UiTestConsole").base<eng::Component>().method<&Console::Show>().done();
    return t;
  }
  const eng::TypeInfo& type() const override { return staticType(); }
  int shown = 0;
  void Show() { ++shown; }
};

TEST_F(PointerRouting, AuthoredClickListCallsReflectedMethods) {
  Console::staticType();
  const char* scene = R"({"objects": [
    {"name": "Console", "id": "console", "components": [{"type": "UiTestConsole"}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Open", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Image"},
        {"type": "Button", "onClick": [
          {"target": {"ref": "console", "component": "UiTestConsole"}, "method": "Show"},
          {"target": {"ref": "console", "component": "UiTestConsole"}, "method": "Shw"}]}]}]}]})";
  eng::LogCapture log;
  ASSERT_NE(world_->loadSceneFromText(scene, "Bound"), nullptr);
  auto* console = world_->find<Console>();
  auto* open = world_->find<eng::Button>();
  ASSERT_TRUE(console && open);
  tap(centre(open));
  EXPECT_EQ(console->shown, 1);
  EXPECT_TRUE(log.contains("UiTestConsole has no method 'Shw'")) << "the misspelt entry is reported, the rest still runs";
  EXPECT_TRUE(log.contains("button 'Open'"));
}

}  // namespace
