/*
 * Exercises the user interface system from pointer input to clicks, and from scene objects to the
 * list handed to the renderer. The pointer tests place elements on the fixture's canvas, feed
 * presses and releases that run one frame each, then read click counters or the hooks a spy
 * component recorded. The drawing tests run a frame and inspect either the draw list or the order
 * of calls a logging backend received. Element positions are canvas units from the centre, while
 * pointer positions are screen pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {

using eng::Vec2;

/// Records every pointer hook it hears, in order.
struct Spy : eng::Component, eng::PointerHandler {
  // The description sits in a function-local static, so it is built once, on the first call.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Spy>("UiSpy").base<eng::Component>().done();
    return t;
  }
  std::vector<std::string> heard;
  void onPointerDown(const eng::PointerEvent&) override { heard.push_back("down"); }
  void onPointerUp(const eng::PointerEvent&) override { heard.push_back("up"); }
  void onPointerClick(const eng::PointerEvent&) override { heard.push_back("click"); }
};

// Adds buttons that count clicks to the canvas fixture. Counters are locals of the test, and the
// buttons write to them through pointers.
class PointerRouting : public test::UiFixture {
 protected:
  /// A button with an image, counting its clicks.
  eng::Button* button(const std::string& name, Vec2 pos, Vec2 size, int* clicks, eng::SceneObject* parent = nullptr) {
    // The image gives the raycast a graphic to hit, and the button on the same object takes the
    // click.
    auto* rt = box(name, pos, size, parent);
    rt->object().add<eng::Image>();
    auto* b = rt->object().add<eng::Button>();
    // The counter's address doubles as the listener's key, and the callback writes through it, so
    // the counter must outlive the last click.
    b->clicked.subscribe(eng::ListenerKey::token(clicks), [clicks] { ++*clicks; });
    return b;
  }
  // Gives screen pixels, the unit the pointer helpers take. The component's object must have a
  // RectTransform, as the result of get is used unchecked.
  Vec2 centre(eng::Component* c) { return c->object().get<eng::RectTransform>()->screenCentre(); }
};

TEST_F(PointerRouting, ButtonClicksOnPressAndReleaseOverIt) {
  // Half the canvas' reference size both ways, so one canvas unit is half a pixel: the left
  // button's centre at -300 falls at pixel 270 - 150 = 120.
  setScreen({540, 960});
  int a = 0, b = 0;
  auto* left = button("Left", {-300, 0}, {200, 100}, &a);
  auto* right = button("Right", {300, 0}, {200, 100}, &b);

  tap(centre(left));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down on one, up on the other: neither clicks.
  press(centre(left));
  // The pointer jumps to the other button and lifts in the same frame, so the release position
  // differs from the press.
  release(centre(right));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Down and up within one frame still counts as a tap.
  world_->input().beginFrame();
  world_->input().setPointer(true, centre(right));
  // Both changes arrive before the frame runs. The final state is "up", the same as before the
  // frame, so the tap is lost unless the input remembers the press in between.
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
  // With each obstacle removed the same tap clicks, which shows the zeros above came from the
  // flags and not from a tap that missed.
  tap(centre(b));
  EXPECT_EQ(n, 1);
}

TEST_F(PointerRouting, TopMostElementWins) {
  int under = 0, over = 0;
  auto* first = button("Under", {0, 0}, {300, 300}, &under);
  auto* second = button("Over", {50, 0}, {300, 300}, &over);
  // Under covers x -150 to 150 and Over covers -100 to 200, so the centre of Under at 0 lies
  // inside both.
  Vec2 overlap = centre(first);
  tap(overlap);
  EXPECT_EQ(over, 1) << "the later sibling is drawn on top";
  EXPECT_EQ(under, 0);

  // Moving it earlier among its siblings puts it beneath.
  second->object().setParent(nullptr, false);
  second->object().setParent(canvasObject_, false);
  first->object().setParent(nullptr, false);
  // An object attached again becomes the last child. Over went back first and Under second, so
  // Under is now on top.
  first->object().setParent(canvasObject_, false);
  tap(overlap);
  EXPECT_EQ(under, 1);

  // A decoration that is not a raycast target lets the tap through; one that is blocks it.
  auto* cover = box("Cover", {0, 0}, {1000, 1000})->object().add<eng::Image>();
  cover->raycastTarget = false;
  tap(overlap);
  EXPECT_EQ(under, 2);
  // The cover has no click handler of its own, yet the tap stops at it and does not fall through
  // to the button, so the count stays at 2.
  cover->raycastTarget = true;
  tap(overlap);
  EXPECT_EQ(under, 2);
  // So does a group that does not block raycasts.
  cover->object().add<eng::CanvasGroup>()->blocksRaycasts = false;
  // The image is still a raycast target here; the group's setting alone lets the tap through.
  tap(overlap);
  EXPECT_EQ(under, 3);
}

TEST_F(PointerRouting, CanvasesStackBySortOrder) {
  int low = 0, high = 0;
  auto* popupObject = world_->createObject("Popup");
  auto* popup = popupObject->add<eng::Canvas>();
  // The popup canvas comes later in the scene but has the lower sort order, so it lies beneath.
  popup->sortOrder = -1;
  // The high counter belongs to the button on the fixture's canvas and low to the one on the
  // popup. Both buttons share place and size, so the sort order alone decides which is hit.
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
  // The raycast returns the label in front, not the button. This rules out the click working
  // merely because the label was never hit; the tap has to travel from the label up to its parent.
  ASSERT_EQ(ui_->raycast(centre(b)), label->object().get<eng::Graphic>());
  tap(centre(b));
  EXPECT_EQ(n, 1);
}

TEST_F(PointerRouting, HandlersHearDownUpAndClickInOrder) {
  auto* rt = box("Spied", {0, 0}, {200, 200});
  rt->object().add<eng::Image>();
  auto* spy = rt->object().add<Spy>();
  // The spy sits on a plain image without a button, so the hooks reach any component that
  // implements PointerHandler.
  press(rt->screenCentre());
  EXPECT_EQ(spy->heard, std::vector<std::string>{"down"});
  EXPECT_EQ(ui_->pressed(), &rt->object());
  // The corner lies well outside the element, which covers 440 to 640 across on a 1080 wide
  // screen.
  release({0, 0});
  EXPECT_EQ(spy->heard, (std::vector<std::string>{"down", "up"})) << "up wherever released, no click outside";
  tap(rt->screenCentre());
  EXPECT_EQ(spy->heard, (std::vector<std::string>{"down", "up", "down", "up", "click"}));
  EXPECT_EQ(ui_->pressed(), nullptr);
}

TEST_F(PointerRouting, AReleaseTheSystemMadeEndsThePressWithoutAClick) {
  auto* rt = box("Spied", {0, 0}, {200, 200});
  rt->object().add<eng::Image>();
  auto* spy = rt->object().add<Spy>();
  const Vec2 at = rt->screenCentre();
  eng::Input& in = world_->input();
  using Heard = std::vector<std::string>;
  press(at);
  in.beginFrame();
  // Cancelled at the very spot of the press, so the position cannot be what holds back the click.
  in.cancelPointer(at);
  frames(1);
  EXPECT_EQ(spy->heard, (Heard{"down", "up"})) << "over the element, and still no click";
  EXPECT_EQ(ui_->pressed(), nullptr);
  // Touched and taken by the system within one frame.
  spy->heard.clear();
  in.beginFrame();
  in.setPointer(true, at);
  // Press and cancellation fall in one frame, and the handler must still hear a matching pair of
  // down and up.
  in.cancelPointer(at);
  frames(1);
  EXPECT_EQ(spy->heard, (Heard{"down", "up"}));
  // Taken, then touched and lifted by the player within one frame: that last press is a tap.
  press(at);
  // Drops the "down" of the press just made, so the list holds only what the next frame delivers.
  spy->heard.clear();
  in.beginFrame();
  in.cancelPointer(at);
  in.setPointer(true, at);
  // One frame now carries three changes: the cancellation ends the old press with a lone "up",
  // then the new press and release give "down", "up" and "click". Keeping only the latest state
  // would lose the order.
  in.setPointer(false, at);
  frames(1);
  EXPECT_EQ(spy->heard, (Heard{"up", "down", "up", "click"}));
  // Cancelling a pointer that is up changes nothing; the next tap clicks as ever.
  spy->heard.clear();
  in.beginFrame();
  in.cancelPointer(at);
  // The pointer was already up, so the cancellation must report neither a release nor a cancel, or
  // the frame below could send a stray "up".
  EXPECT_FALSE(in.pointerWentUp());
  EXPECT_FALSE(in.pointerCancelled());
  frames(1);
  tap(at);
  EXPECT_EQ(spy->heard, (Heard{"down", "up", "click"}));
}

TEST_F(PointerRouting, MasksClipHits) {
  auto* viewport = box("Viewport", {0, 0}, {200, 200});
  viewport->object().add<eng::RectMask>();
  int n = 0;
  // The viewport covers x -100 to 100 and this button 250 to 350, so it lies wholly beyond the
  // mask although it is a child of it.
  auto* outside = button("Outside", {300, 0}, {100, 100}, &n, &viewport->object());
  tap(centre(outside));
  EXPECT_EQ(n, 0);
  viewport->object().get<eng::RectMask>()->setEnabled(false);
  tap(centre(outside));
  // Only the mask changed between the two taps, so the first miss was due to clipping.
  EXPECT_EQ(n, 1);
}

TEST_F(PointerRouting, DrawOrderIsHierarchyOrderPerCanvas) {
  auto* a = box("A", {0, 0}, {10, 10})->object().add<eng::Image>();
  auto* a1 = box("A1", {0, 0}, {10, 10}, &a->object())->object().add<eng::Text>();
  auto* b = box("B", {0, 0}, {10, 10})->object().add<eng::Image>();
  auto* disabled = box("Off", {0, 0}, {10, 10})->object().add<eng::Image>();
  disabled->setEnabled(false);
  // The walk takes a parent, then its children, then the next sibling: A, A1, B. The disabled
  // image is skipped.
  auto order = ui_->drawOrder();
  std::vector<eng::Graphic*> want = {a, a1, b};
  EXPECT_EQ(order, want);
}

// The way a scene binds a button to a method of another component (the developer console's Show()).
struct Console : eng::Component {
  // Registering Show with the type lets a scene's click list find it by name.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Console>("UiTestConsole").base<eng::Component>().method<&Console::Show>().done();
    return t;
  }
  int shown = 0;
  void Show() { ++shown; }
};

TEST_F(PointerRouting, AuthoredClickListCallsReflectedMethods) {
  // The type is described on first use, so this call must come before the load; the scene text
  // knows the component only by its registered name.
  Console::staticType();
  // The click targets refer to the object's id, "console", not its name. The second entry
  // misspells the method on purpose, to show that one bad entry does not stop the other.
  const char* scene = R"({"objects": [
    {"name": "Console", "id": "console", "components": [{"type": "UiTestConsole"}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Open", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Image"},
        {"type": "Button", "onClick": [
          {"target": {"ref": "console", "component": "UiTestConsole"}, "method": "Show"},
          {"target": {"ref": "console", "component": "UiTestConsole"}, "method": "Shw"}]}]}]}]})";
  // Created before the scene loads, so it catches the report whether loading or clicking raises
  // it.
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

/// Writes down the order of the backend's calls and what the user interface handed it.
struct CallLog : eng::RenderBackend {
  // Holds one word per call in the order received, so a test can compare a whole frame at once.
  std::vector<std::string> calls;
  size_t uiItems = 0;
  void beginFrame(const eng::FrameView&) override { calls.push_back("begin"); }
  void drawMesh(const eng::MeshDraw&) override { calls.push_back("mesh"); }
  void drawInstanced(const eng::InstancedDraw&) override { calls.push_back("instanced"); }
  void drawLines(const eng::LineDraw&) override { calls.push_back("lines"); }
  void drawParticles(const eng::ParticleDraw&) override { calls.push_back("particles"); }
  void drawUi(const eng::UiDrawList& list) override {
    calls.push_back("ui");
    // Keeps only the count, so nothing refers to the list once the call is over.
    uiItems = list.items.size();
  }
  void endFrame() override { calls.push_back("end"); }
  bool renderCubeMap(const eng::CameraView&, const eng::RenderSettings&, eng::CubeMap&) override { return false; }
};

using UiDrawListTest = test::UiFixture;

TEST_F(UiDrawListTest, TheBackendGetsTheListAfterTheSceneUntilTheUiSystemGoes) {
  auto* camera = world_->createObject("Camera");
  camera->add<eng::Camera>();
  auto* cube = world_->createObject("Cube")->add<eng::MeshRenderer>();
  cube->mesh = eng::Mesh::makePrimitive("cube");
  box("Backdrop", {0, 0}, {100, 100})->object().add<eng::Image>();
  // The render system takes ownership of the backend and hands back a reference, cast here to the
  // concrete type to read its log. The reference is good only while that backend stays installed.
  auto& log = static_cast<CallLog&>(eng::RenderSystem::of(*world_).setBackend(std::make_unique<CallLog>()));
  frames(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "mesh", "ui", "end"}));
  EXPECT_EQ(log.uiItems, 1u);

  log.calls.clear();
  // Destroys the system while the world lives on. The fixture's TearDown resets the same pointer
  // again, which does nothing on an empty one.
  ui_.reset();
  frames(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "mesh", "end"})) << "a gone UI system hands over nothing";
}

TEST_F(UiDrawListTest, EveryShownGraphicCarriesItsClipFadePictureAndFill) {
  // One canvas unit per pixel: the screen matches the canvas' reference resolution.
  auto* panel = box("Panel", {0, 0}, {400, 200});
  panel->object().add<eng::RectMask>();
  panel->object().add<eng::CanvasGroup>()->alpha = 0.5f;
  // At 600 wide it overhangs the 400 wide panel by 100 on either side, so its own rectangle and
  // its clip must differ.
  auto* tinted = box("Tinted", {0, 0}, {600, 100}, &panel->object())->object().add<eng::Image>();
  tinted->color = eng::Color(1, 0, 0, 1);
  // Sixteen pixels of four bytes each, for a 4 by 4 picture.
  std::vector<uint8_t> white(16 * 4, 255);
  auto picture = eng::Texture::fromPixels(4, 4, white);
  world_->assets().put("icons", picture);
  auto* gauge = box("Gauge", {300, 0}, {100, 100})->object().add<eng::Image>();
  gauge->fillMethod = eng::FillMethod::Radial;
  // A quarter of a full turn, which is the sweep of 90 degrees checked below.
  gauge->setFillAmount(0.25f);
  auto* bar = box("Bar", {-300, 0}, {100, 50})->object().add<eng::Image>();
  bar->fillMethod = eng::FillMethod::Horizontal;
  bar->setFillAmount(0.5f);
  auto* hidden = box("Hidden", {0, 400}, {100, 100})->object().add<eng::Image>();
  hidden->object().add<eng::CanvasGroup>()->alpha = 0;
  auto* label = box("Label", {0, -400}, {300, 80})->object().add<eng::Text>();
  label->text = "x<sprite=2>";
  label->spriteSet = "icons";
  label->color = eng::Color(1, 1, 1, 0.5f);
  label->shrinkToFit = true;
  // Has no canvas above it, so it belongs among the world labels and not the canvas items.
  auto* standing = world_->createObject("Price")->add<eng::Text>();
  standing->text = "+5";
  standing->fontSize = 80;
  standing->object().setPosition({1, 2, 3});
  frames(1);

  eng::UiDrawList list;
  ui_->buildDrawList(list);
  using Kind = eng::UiDrawList::Item::Kind;
  // The four are Tinted, Gauge, Bar and Label, in hierarchy order; the indices below rely on it.
  // The count is asserted because a shorter list would be read past its end.
  ASSERT_EQ(list.items.size(), 4u) << "the faded-out image is left out";
  const auto& clipped = list.items[0];
  EXPECT_EQ(clipped.kind, Kind::Image);
  EXPECT_TRUE(clipped.clipped);
  // The clip is the mask's rectangle, while the image keeps its full width of 600 and is not cut
  // down beforehand.
  EXPECT_EQ(clipped.clip, panel->screenRect());
  EXPECT_EQ(clipped.rect.width, 600);
  EXPECT_FLOAT_EQ(clipped.color.a, 0.5f) << "the group's fade";
  EXPECT_FLOAT_EQ(clipped.color.r, 1);
  EXPECT_EQ(clipped.texture, nullptr);

  const auto& radial = list.items[1];
  EXPECT_FALSE(radial.clipped);
  EXPECT_TRUE(radial.radial);
  // The sign only tells the direction of the sweep, so either one is accepted.
  EXPECT_NEAR(std::abs(radial.sweepDegrees), 90, 1e-3);

  const auto& linear = list.items[2];
  EXPECT_FALSE(linear.radial);
  // Half of the bar's 100 units, so 50 are shown while rect keeps the full size.
  EXPECT_FLOAT_EQ(linear.shown.width, linear.rect.width * 0.5f);

  const auto& text = list.items[3];
  EXPECT_EQ(text.kind, Kind::Label);
  EXPECT_EQ(text.runs, label->runs());
  // The label's colour has alpha 0.5. Were it applied here as well as in the runs, the text would
  // come out at 0.25.
  EXPECT_FLOAT_EQ(text.alpha, 1) << "the label's own alpha is in its runs already";
  EXPECT_FLOAT_EQ(text.pixelsPerUnit, 1);
  EXPECT_TRUE(text.shrinkToFit);
  // Asserted first because the next lines call it; a name that was never put among the assets
  // yields null.
  ASSERT_TRUE(list.findSpriteSet);
  EXPECT_EQ(list.findSpriteSet("icons"), picture.get());
  EXPECT_EQ(list.findSpriteSet("missing"), nullptr);

  ASSERT_EQ(list.worldLabels.size(), 1u);
  EXPECT_EQ(list.worldLabels[0].position, eng::Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(list.worldLabels[0].fontSize, 80);
}

}  // namespace
