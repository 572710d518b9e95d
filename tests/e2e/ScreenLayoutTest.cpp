// The shipped boot scene, headless, on the screens of small, large, tall and landscape windows and
// of phones whose notch and home bar cover the screen's edges: every screen a player meets keeps
// its buttons and labels on the part of the screen nothing covers, and a tap at the centre of each
// button reaches that button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/devtools/UAConsole.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "support/EngineFixture.h"

namespace {

struct Window {
  int width, height;
  // Pixels a phone covers at the top (notch, camera, status bar) and at the bottom (home bar).
  int coveredTop = 0, coveredBottom = 0;
};
void PrintTo(const Window& w, std::ostream* os) {
  *os << w.width << "x" << w.height;
  if (w.coveredTop || w.coveredBottom) *os << " covered " << w.coveredTop << " top, " << w.coveredBottom << " bottom";
}

const std::filesystem::path& processFolder() {
  // Never freed: the removal at exit runs after the analytics client's last write.
  static const std::filesystem::path* folder = [] {
    auto* p = new std::filesystem::path(std::filesystem::temp_directory_path() / ("morphfall-layout-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(processFolder(), ec);
    });
    return p;
  }();
  return *folder;
}

std::string path(const eng::SceneObject& o) {
  std::string p = o.name();
  for (const eng::SceneObject* up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

class ScreenLayoutTest : public test::EngineFixture, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The analytics client is one per process and keeps writing to the first folder it was given.
    auto folder = processFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    eng::Files::setPersistentDataFolder(folder);
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    registerGameTypes();
    prepareWorld(*world_);
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    // What the window platform hands the game for a window of this size.
    screen_ = eng::Screen::playArea({float(GetParam().width), float(GetParam().height)}, eng::Screen::PortraitAspect).size();
    world_->input().setScreenSize(screen_);
    const Window& w = GetParam();
    safe_ = {0, float(w.coveredBottom), screen_.x, screen_.y - float(w.coveredTop + w.coveredBottom)};
    if (w.coveredTop || w.coveredBottom) eng::Screen::setSafeArea(safe_);
    ASSERT_TRUE(world_->loadBuildList((eng::Files::contentFolder() / "scenes/build.json").string()));
    ASSERT_NE(world_->loadScene(0), nullptr);
    // As a developer's run has it: its toggle over the game must cover none of the game's buttons.
    for (UAConsole* console : world_->findAll<UAConsole>()) console->Enabled = true;
    controller_ = world_->find<GameController>();
    ASSERT_NE(controller_, nullptr);
    model_ = controller_->GameModel().get();
    // The longest numbers a badge and the coin pill show in a long game.
    model_->Level = 9998;
    model_->Money = 2147483000;
    runUntil(GameState::StartMenu);
    // The menu came at the end of a frame; the next one lays out and draws it.
    frames(1);
  }
  void TearDown() override {
    ui_.reset();
    eng::Screen::reset();
    EngineFixture::TearDown();
  }
  void runUntil(GameState state, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && model_->State != state; ++i) frames(1);
    ASSERT_EQ(model_->State, state);
  }

  /// On the part of the screen nothing covers. A button over the whole screen (tap anywhere to
  /// play) is reached from its uncovered part.
  bool onScreen(const eng::Rect& r) const {
    constexpr float Slack = 1.0f;  // rounding of the scale factor
    if (r.width >= screen_.x - Slack && r.height >= screen_.y - Slack) return true;
    return r.x >= safe_.x - Slack && r.y >= safe_.y - Slack && r.xMax() <= safe_.xMax() + Slack && r.yMax() <= safe_.yMax() + Slack;
  }
  /// Clipped away by a scroll view's mask (another page of the shop): not shown, so not checked.
  static bool maskedOut(const eng::SceneObject& o, const eng::Rect& r) {
    for (const eng::SceneObject* up = o.parent(); up; up = up->parent()) {
      if (!up->get<eng::RectMask>()) continue;
      auto* mrt = up->get<eng::RectTransform>();
      if (!mrt) continue;
      eng::Rect m = mrt->screenRect();
      if (r.x < m.x - 1 || r.xMax() > m.xMax() + 1 || r.y < m.y - 1 || r.yMax() > m.yMax() + 1) return true;
    }
    return false;
  }
  static bool shown(const eng::SceneObject& o) { return o.activeInHierarchy() && eng::CanvasGroup::alphaAt(o) > 0.01f; }

  /// A finger's tap at the centre of the named, active object.
  void tap(const std::string& name) {
    for (eng::RectTransform* rt : world_->findAll<eng::RectTransform>()) {
      if (rt->object().name() != name || !rt->object().activeInHierarchy()) continue;
      tapAt(rt->screenCentre());
      return;
    }
    ADD_FAILURE() << "no active " << name;
  }
  static bool below(const eng::SceneObject& o, const eng::SceneObject* root) {
    for (const eng::SceneObject* up = &o; up; up = up->parent())
      if (up == root) return true;
    return root == nullptr;
  }
  /// Every button and label the player can see on the screen now (below `root` when given).
  void expectEverythingFits(const std::string& screenName, const eng::SceneObject* root = nullptr) {
    SCOPED_TRACE(screenName + " at " + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    int seen = 0;
    for (eng::Button* b : world_->findAll<eng::Button>()) {
      const eng::SceneObject& o = b->object();
      auto* rt = o.get<eng::RectTransform>();
      if (!b->isActiveAndEnabled() || !rt || !rt->canvas() || !shown(o) || !below(o, root)) continue;
      eng::Rect r = rt->screenRect();
      if (maskedOut(o, r)) continue;
      ++seen;
      EXPECT_TRUE(onScreen(r)) << path(o) << " reaches outside the screen";
      if (!eng::CanvasGroup::interactableAt(o) || !eng::CanvasGroup::blocksRaycastsAt(o)) continue;
      eng::Graphic* hit = ui_->raycast(rt->screenCentre());
      ASSERT_NE(hit, nullptr) << path(o) << ": a tap at its centre reaches nothing";
      bool inside = false;
      for (const eng::SceneObject* up = &hit->object(); up && !inside; up = up->parent()) inside = up == &o;
      EXPECT_TRUE(inside) << path(o) << ": a tap at its centre reaches " << path(hit->object());
    }
    for (eng::Text* t : world_->findAll<eng::Text>()) {
      const eng::SceneObject& o = t->object();
      auto* rt = o.get<eng::RectTransform>();
      if (!t->isActiveAndEnabled() || !rt || !rt->canvas() || t->plainText().empty() || !shown(o) || !below(o, root)) continue;
      eng::Rect r = rt->screenRect();
      if (maskedOut(o, r)) continue;
      ++seen;
      EXPECT_TRUE(onScreen(r)) << path(o) << " (\"" << t->plainText() << "\") reaches outside the screen";
    }
    EXPECT_GT(seen, 0) << "nothing on the screen";
  }

  std::unique_ptr<eng::UiSystem> ui_;
  eng::Vec2 screen_;
  eng::Rect safe_;
  GameController* controller_ = nullptr;
  GameModel* model_ = nullptr;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsAndEveryButtonIsReached) {
  expectEverythingFits("start");
  UAConsole* console = world_->find<UAConsole>();
  console->Show();
  frames(1);
  expectEverythingFits("developer console", &console->ConsoleCanvas->object());
  console->Show();
  frames(1);
  controller_->Shop();
  frames(30);
  expectEverythingFits("shop");
  tap("ShopRopesTabButton");
  frames(30);
  bool ropesShown = false;
  for (eng::Button* b : world_->findAll<eng::Button>())
    ropesShown |= b->object().name() == "ShopUnlockRandomRopeButton" && shown(b->object());
  ASSERT_TRUE(ropesShown) << "the tap brought the ropes tab forward";
  expectEverythingFits("shop's ropes");
  controller_->StartMenu();
  frames(5);
  controller_->BeginGame();
  frames(60);
  expectEverythingFits("level");
  controller_->FinishLevel(true);
  frames(150);  // the unlock progress counts up
  expectEverythingFits("victory");
  controller_->ItemUnlocked();
  frames(30);
  expectEverythingFits("unlock");
  controller_->NextLevel(false);
  runUntil(GameState::StartMenu);
  controller_->BeginGame();
  frames(30);
  controller_->FinishLevel(false);
  frames(60);
  expectEverythingFits("lose");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         // The last: a phone with a camera island (59 by 34 of its 393 by 852 points, three pixels a point).
                         ::testing::Values(Window{360, 640}, Window{540, 960}, Window{900, 600}, Window{1080, 2400},
                                           Window{1179, 2556, 177, 102}),
                         [](const auto& test) {
                           const Window& w = test.param;
                           return std::to_string(w.width) + "x" + std::to_string(w.height) + (w.coveredTop ? "Covered" : "");
                         });

}  // namespace
