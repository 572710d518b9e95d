/*
 * Feeds synthetic SDL events to a platform opened on SDL's off-screen driver and checks what
 * reaches the world's input, the components' hooks and the saved screenshots. A test queues events
 * with push(), lets pump() hand them to the world, then reads the input as it stands after that
 * one pump. Tests that look at pixels go through drawFrame(), because a screenshot needs a
 * presented frame. The fixture creates the world before the platform and closes the platform
 * first, so a test that puts GL objects into the world has to release the world itself.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/DesktopBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

// Keeps the focus values in the order they arrive, so a repeated notification shows up as an extra
// entry and not just as the same final state.
struct FocusSpy : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<FocusSpy>("PlatformFocusSpy").base<eng::Component>().done();
    return t;
  }
  std::vector<bool> focus;
  int quits = 0;
  void onFocusChanged(bool f) override { focus.push_back(f); }
  void onQuit() override { ++quits; }
};

class SdlPlatformTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    platform_ = eng::SdlPlatform::open({.width = 540, .height = 960, .offscreen = true});
    ASSERT_NE(platform_, nullptr) << "SDL's off-screen driver gave no GL context";
    platform_->setFramePacing(false);
    // Opening a window makes SDL queue window events of its own; dropping them here lets a test
    // begin with an empty queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // Reset by hand because gtest destroys the fixture's members only after TearDown() has
    // returned, which would leave the platform alive past the base teardown.
    platform_.reset();
    EngineFixture::TearDown();
  }
  // SDL copies the event into its queue, so the address of the by-value parameter is enough.
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. A failed ASSERT leaves only this helper; the calling test carries on.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Positions are window pixels from the top left, as SDL delivers them. `which` tells a real
  // mouse (0 here) from the copies SDL makes of touches.
  SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Unlike the mouse, a finger's position is a fraction of the window, 0 to 1 from the top left.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // `sym` is the character the keyboard layout gives and `code` the physical key; a test can set
  // them apart to see which one decides.
  SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode code = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  // The kind of window event goes into e.window.event; e.type is the same for them all.
  SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  // Returns false once a quit request has been pumped, which is the signal for a main loop to end.
  bool pump() { return platform_->pumpEvents(*world_); }
  /// Clears the frame to a colour the way a renderer would and shows it.
  void drawFrame(float r, float g, float b) {
    pump();
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    platform_->present(*world_);
  }

  std::unique_ptr<eng::SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, OpensAPortraitGlWindowAndReportsItsSize) {
  EXPECT_TRUE(platform_->hasWindow());
  // Epoxy reports ten times the major version plus the minor one, so 33 means OpenGL 3.3.
  EXPECT_GE(epoxy_gl_version(), 33);
  EXPECT_TRUE(pump());
  EXPECT_EQ(world_->input().screenSize(), eng::Vec2(540, 960));
}

TEST_F(SdlPlatformTest, ResizedWindowChangesTheScreenSizeAndTheCapture) {
  // The window is found through the GL context that is current on this thread, so this works only
  // while the platform is open.
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 300, 600);
  drawFrame(0, 0, 1);
  EXPECT_EQ(world_->input().screenSize(), eng::Vec2(300, 600)) << "narrower than a phone: the game has all of it";
  auto file = dataDir() / "small.png";
  ASSERT_TRUE(platform_->screenshot(file.string()));
  int w2 = 0, h2 = 0, n = 0;
  // Asking for 4 channels makes stb return RGBA whatever the file holds; n receives the file's own
  // channel count.
  stbi_uc* px = stbi_load(file.string().c_str(), &w2, &h2, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w2, 300);
  EXPECT_EQ(h2, 600);
  stbi_image_free(px);
}

TEST_F(SdlPlatformTest, ALandscapeWindowCentresAPortraitPlayArea) {
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 900, 600);
  drawFrame(0, 0, 1);
  // 600 × 9/16 = 337.5 pixels wide, whole pixels, centred: 281 to 618.
  EXPECT_EQ(platform_->playArea(), eng::Rect(281, 0, 337, 600));
  // The game is told the size of the play area, not of the window. The bars share 900 - 337 = 563
  // pixels, and half of that rounds down to the left edge at 281.
  EXPECT_EQ(world_->input().screenSize(), eng::Vec2(337, 600));

  push(mouse(SDL_MOUSEBUTTONDOWN, 450, 100));
  pump();
  // x is 450 - 281 = 169; y is flipped to count from the bottom, 600 - 100 = 500.
  EXPECT_EQ(world_->input().pointerPosition(), eng::Vec2(169, 500)) << "from the play area's corner";
  push(mouse(SDL_MOUSEBUTTONUP, 450, 100));
  push(finger(SDL_FINGERDOWN, 3, 0.1f, 0.5f));
  pump();
  // 0.1 of 900 is pixel 90, left of the play area, and gives x = -191. The position is not
  // clamped, so game code can tell such a press from one at the edge.
  EXPECT_EQ(world_->input().pointerPosition(), eng::Vec2(90 - 281, 300)) << "a press on a bar lies outside the screen";
  push(finger(SDL_FINGERUP, 3, 0.1f, 0.5f));
  pump();

  drawFrame(0, 0, 1);
  auto file = dataDir() / "landscape.png";
  ASSERT_TRUE(platform_->screenshot(file.string()));
  int pw = 0, ph = 0, n = 0;
  stbi_uc* px = stbi_load(file.string().c_str(), &pw, &ph, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(pw, 900) << "the file shows the whole window";
  EXPECT_EQ(ph, 600);
  // Four bytes per pixel, rows from the top of the image; alpha is left out of the comparison.
  auto at = [&](int x, int y) { return std::vector<int>{px[(y * pw + x) * 4], px[(y * pw + x) * 4 + 1], px[(y * pw + x) * 4 + 2]}; };
  EXPECT_EQ(at(100, 300), (std::vector<int>{0, 0, 0})) << "left bar";
  EXPECT_EQ(at(800, 300), (std::vector<int>{0, 0, 0})) << "right bar";
  EXPECT_EQ(at(450, 300), (std::vector<int>{0, 0, 255})) << "the play area";
  // One pixel inside the left edge at 281, so a play area drawn too far right would fail here.
  EXPECT_EQ(at(282, 10), (std::vector<int>{0, 0, 255}));
  stbi_image_free(px);
}

TEST_F(SdlPlatformTest, MousePositionIsInPixelsFromTheBottomLeft) {
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  pump();
  auto& in = world_->input();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_TRUE(in.pointerWentDown());
  // 960 - 20 = 940, since the engine counts y upwards.
  EXPECT_EQ(in.pointerPosition(), eng::Vec2(10, 940));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 960;
  push(move);
  pump();
  // The went-down flag lasts for the pump that saw the press; the held flag stays until the
  // release.
  EXPECT_FALSE(in.pointerWentDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), eng::Vec2(100, 0));

  push(mouse(SDL_MOUSEBUTTONUP, 100, 960));
  pump();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerWentUp());
}

TEST_F(SdlPlatformTest, TapWithinOneFrameStillGoesDownAndUp) {
  // Press and release arrive in the same pump. Both edges must be reported although the pointer
  // ends up not held, or a quick tap would be lost to the game.
  push(mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
  push(mouse(SDL_MOUSEBUTTONUP, 5, 5));
  pump();
  auto& in = world_->input();
  EXPECT_TRUE(in.pointerWentDown());
  EXPECT_TRUE(in.pointerWentUp());
  EXPECT_FALSE(in.pointerHeld());
}

TEST_F(SdlPlatformTest, FirstFingerIsThePointerAndTouchMouseCopiesAreIgnored) {
  auto& in = world_->input();
  push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  // SDL can send a mouse event for a touch as well, marked with SDL_TOUCH_MOUSEID. Had this one
  // counted, the pointer would be at (1, 959) and not at finger 7's (0.5 × 540, 960 - 0.25 × 960)
  // = (270, 720).
  push(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  push(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is not the pointer
  pump();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), eng::Vec2(270, 720));

  push(finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  // Finger 7 goes to the bottom left corner, (0, 0) in engine terms; following finger 8 would give
  // (54, 864).
  push(finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f));
  pump();
  EXPECT_EQ(in.pointerPosition(), eng::Vec2(0, 0));

  // Lifting the finger that is not the pointer must not end the press.
  push(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  pump();
  EXPECT_TRUE(in.pointerHeld());
  push(finger(SDL_FINGERUP, 7, 0.0f, 1.0f));
  pump();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerWentUp());
}

TEST_F(SdlPlatformTest, KeysArriveByTheirEngineNames) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode code;
    const char* name;
  };
  // Two keys may share one name, as both enter keys do. Each case releases its key before the next
  // begins, so no press carries over.
  const Case cases[] = {{SDLK_a, SDL_SCANCODE_A, "A"},
                        {SDLK_z, SDL_SCANCODE_Z, "Z"},
                        {SDLK_0, SDL_SCANCODE_0, "0"},
                        {SDLK_9, SDL_SCANCODE_9, "9"},
                        {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space"},
                        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Escape"},
                        {SDLK_RETURN, SDL_SCANCODE_RETURN, "Return"},
                        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, "Return"},
                        {SDLK_LEFT, SDL_SCANCODE_LEFT, "Left"},
                        {SDLK_F6, SDL_SCANCODE_F6, "F6"},
                        // The console key by position: a layout that puts another character there still opens it.
                        {SDLK_CARET, SDL_SCANCODE_GRAVE, "BackQuote"}};
  auto& in = world_->input();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(eng::Input::isKeyName(c.name));
    push(key(SDL_KEYDOWN, c.sym, c.code));
    pump();
    EXPECT_TRUE(in.keyWentDown(c.name));
    EXPECT_TRUE(in.keyHeld(c.name));
    push(key(SDL_KEYDOWN, c.sym, c.code, 1));  // auto-repeat is not a new press
    pump();
    EXPECT_FALSE(in.keyWentDown(c.name));
    push(key(SDL_KEYUP, c.sym, c.code));
    pump();
    EXPECT_FALSE(in.keyHeld(c.name));
  }
}

TEST_F(SdlPlatformTest, FocusChangesReachComponentsOnceEach) {
  auto* spy = world_->createObject("Spy")->add<FocusSpy>();
  frames(1);
  push(window(SDL_WINDOWEVENT_FOCUS_GAINED));  // already focused since start: not news
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  pump();
  push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  pump();
  push(window(SDL_WINDOWEVENT_MINIMIZED));  // minimised while it still had the focus
  pump();
  // Five events make three calls: the first gain and the second loss change nothing, and
  // minimising counts as a loss because the focus had come back.
  EXPECT_EQ(spy->focus, (std::vector<bool>{false, true, false}));
}

TEST_F(SdlPlatformTest, QuitTellsComponentsAndStopsTheLoop) {
  auto* spy = world_->createObject("Spy")->add<FocusSpy>();
  frames(1);
  EXPECT_TRUE(pump());
  SDL_Event q{};
  q.type = SDL_QUIT;
  push(q);
  // The second request falls into the same pump and must not call onQuit() again.
  push(q);
  EXPECT_FALSE(pump());
  EXPECT_EQ(spy->quits, 1);
}

TEST_F(SdlPlatformTest, ScreenshotSavesTheLastPresentedFrame) {
  eng::LogCapture log;
  auto file = dataDir() / "shots" / "frame.png";
  // Nothing has been presented yet, so there is no picture to save and the call fails with a
  // message.
  EXPECT_FALSE(platform_->screenshot(file.string()));
  EXPECT_TRUE(log.contains("no frame has been drawn"));

  drawFrame(1, 0, 0);
  // Two different colours tell the last frame from the one before it, which a swapped back buffer
  // might still hold.
  drawFrame(0, 1, 0);
  // The window's own buffers were swapped since; the capture still shows the last frame.
  ASSERT_TRUE(platform_->screenshot(file.string()));
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 0);
  EXPECT_EQ(px[3], 255);
  stbi_image_free(px);
}

TEST_F(SdlPlatformTest, ScreenshotToAnUnwritablePlaceFailsWithThePath) {
  drawFrame(0, 0, 0);
  // A plain file stands where the path needs a folder, so writing below it fails whatever rights
  // the test runs with. The frame drawn beforehand rules out the failure for a missing frame.
  auto blocker = dataDir() / "file";
  ASSERT_TRUE(eng::Files::writeTextAtomic(blocker, "x"));
  auto bad = (blocker / "shot.png").string();
  eng::LogCapture log;
  EXPECT_FALSE(platform_->screenshot(bad));
  EXPECT_TRUE(log.contains(bad));
}

TEST(SdlPlatformFactory, OffscreenFactoryGivesAWindowPlatform) {
  auto p = eng::makeWindowPlatform(200, 300, true);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->hasWindow());
}

TEST_F(SdlPlatformTest, DesktopBackendsDrawAndPlayForTheWorld) {
  // SDL's dummy driver needs no sound device. The variable must be set before the backends open
  // audio, and it is removed afterwards because the environment is shared with later tests in this
  // process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(eng::installDesktopBackends(*world_));
  unsetenv("SDL_AUDIODRIVER");
  // A pointer dynamic_cast gives null for a backend of another type, so these two lines prove
  // which ones were installed.
  EXPECT_NE(dynamic_cast<eng::GlRenderBackend*>(&eng::RenderSystem::of(*world_).backend()), nullptr);
  EXPECT_NE(dynamic_cast<eng::SdlAudioBackend*>(&eng::AudioSystem::of(*world_).backend()), nullptr);
  // The world's renderer draws into the platform's frame: no camera clears it to black.
  drawFrame(1, 0, 0);
  pump();
  // The previous frame was red, so a red byte of 0 in the file shows that the world's own frame
  // replaced it.
  world_->runFrame(FrameTime);
  platform_->present(*world_);
  auto file = dataDir() / "black.png";
  ASSERT_TRUE(platform_->screenshot(file.string()));
  int w = 0, h = 0, n = 0;
  stbi_uc* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px[0], 0);
  stbi_image_free(px);
  // TearDown() closes the platform before the base teardown runs, which would be too late for the
  // renderer to delete its objects.
  world_.reset();  // the renderer's GL objects go while the context lives
}

}  // namespace
