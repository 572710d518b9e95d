#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlKeyNames.h"
#include "engine/render/gl/GlFrameBuffer.h"
#include "engine/ui/Screen.h"

namespace eng {

namespace {

// A frame after a stall (a dragged window, a debugger break) must not become one huge step.
constexpr float LongestFrame = 0.1f;
/// While the window is minimised or hidden nobody sees a frame: the loop goes on for the game's
/// clocks (delayed payouts, saves, analytics) at ten frames a second instead of the display's rate.
constexpr Uint32 UnseenFrameMs = 100;

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const Settings& settings) {
  // SDL picks its video driver while the video subsystem starts, so this hint has to come before
  // the init call.
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touch is the phone's pointer; SDL's copies of touches as mouse events would count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::errorf("Window: cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // From here on an early return destroys p, and its destructor undoes whatever was set up so far.
  // A failed init returns before p exists, so nothing is shut down that never started.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->widestAspect_ = settings.widestAspect;
  p->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL reads these attributes when it creates the window and context; set any later they would
  // have no effect on them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  p->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p->window_) {
    Log::errorf("Window: cannot open a {}x{} window with the {} driver: {}", settings.width, settings.height, p->driver_,
                SDL_GetError());
    return nullptr;
  }
  p->context_ = SDL_GL_CreateContext(p->window_);
  if (!p->context_) {
    Log::errorf("Window: no OpenGL 3.3 core context with the {} driver: {}", p->driver_, SDL_GetError());
    return nullptr;
  }
  // epoxy reports the version as ten times the major plus the minor, so 3.3 is 33 and 4.6 is 46.
  if (epoxy_gl_version() < 33) {
    Log::errorf("Window: the driver gives OpenGL {}.{}, the game needs 3.3", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return nullptr;
  }
  // The call returns 0 only when the swap interval was accepted; pace() relies on this to know
  // whether the swap itself waits.
  p->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(p->window_), &mode) == 0) p->refreshRate_ = mode.refresh_rate;
  p->frame_ = std::make_unique<GlFrameBuffer>();
  Vec2 size = p->playArea().size();
  if (!p->frame_->resize(int(size.x), int(size.y))) {
    Log::errorf("Window: the driver refused a {}x{} frame buffer", int(size.x), int(size.y));
    return nullptr;
  }
  Vec2 window = p->drawableSize();
  Log::infof("Window: {}x{} pixels (the game's {}x{}), {} driver, {} ({}), vsync {}", int(window.x), int(window.y), int(size.x),
             int(size.y), p->driver_, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)), p->vsync_ ? "on" : "off");
  return p;
}

// Teardown runs in reverse order of creation. The context and window may still be null when open()
// gave up halfway.
SdlPlatform::~SdlPlatform() {
  frame_.reset();  // its GL objects need the context
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Size in real pixels, which on a high-density display is larger than the window size that mouse
// events are measured in.
Vec2 SdlPlatform::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

Rect SdlPlatform::playArea() const { return Screen::playArea(drawableSize(), widestAspect_); }

// Scales window units to pixels, flips y because SDL counts down from the top, then subtracts the
// play area's corner. In an 800x600 window with 1600x1200 pixels and an area at (0, 0), a click at
// (100, 50) becomes (200, 1100). Points on the black bars come out negative or beyond the area's
// size.
Vec2 SdlPlatform::toPixels(float windowX, float windowY) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 d = drawableSize();
  float sx = ww > 0 ? d.x / ww : 1, sy = wh > 0 ? d.y / wh : 1;
  Rect area = playArea();
  return {windowX * sx - area.x, d.y - windowY * sy - area.y};
}

void SdlPlatform::setFocus(World& world, bool focused) {
  // The start of the game counts as gaining focus, so only changes are passed on.
  if (focused == focused_) return;
  focused_ = focused;
  world.notifyFocus(focused);
}

// Returns false only for a quit event.
bool SdlPlatform::handleEvent(const SDL_Event& e, World& world) {
  Input& in = world.input();
  switch (e.type) {
    case SDL_QUIT:
      // Quit can arrive more than once; the world is told the first time only.
      if (!quitSent_) world.notifyQuit();
      quitSent_ = true;
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A negative touchFinger_ means no finger is down. While one is, the mouse is ignored so
      // that two devices do not pull the pointer about.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && touchFinger_ < 0)
        in.setPointer(e.type == SDL_MOUSEBUTTONDOWN, toPixels(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && touchFinger_ < 0) in.movePointer(toPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger down is the pointer; later fingers wait until it lifts.
      if (e.type == SDL_FINGERDOWN && touchFinger_ < 0) touchFinger_ = e.tfinger.fingerId;
      if (e.tfinger.fingerId != touchFinger_) break;
      Vec2 d = drawableSize();
      Rect area = playArea();
      // Finger positions are fractions of the window from 0 to 1, so they scale straight to pixels
      // without the window size toPixels() needs.
      Vec2 pos{e.tfinger.x * d.x - area.x, (1.0f - e.tfinger.y) * d.y - area.y};
      if (e.type == SDL_FINGERMOTION) {
        in.movePointer(pos);
      } else {
        in.setPointer(e.type == SDL_FINGERDOWN, pos);
        // Cleared only after the release was passed on, so the next finger to go down can become
        // the pointer.
        if (e.type == SDL_FINGERUP) touchFinger_ = -1;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys make SDL send repeated key-downs; dropping them leaves one press per physical
      // press.
      if (e.key.repeat) break;
      auto name = sdlKeyName(e.key.keysym.sym, e.key.keysym.scancode);
      if (name.empty()) break;
      if (e.type == SDL_KEYDOWN) in.pressKey(name);
      else in.releaseKey(name);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setFocus(world, true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setFocus(world, false);
      // Some window managers minimise without taking the focus first.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setFocus(world, false);
      break;
    case SDL_APP_DIDENTERBACKGROUND: setFocus(world, false); break;
    case SDL_APP_DIDENTERFOREGROUND: setFocus(world, true); break;
    default: break;
  }
  return true;
}

bool SdlPlatform::pumpEvents(World& world) {
  uint64_t now = SDL_GetPerformanceCounter();
  int target = Time::targetFrameRate();
  // The first pump has no earlier one to measure from, so it assumes one frame at the target rate,
  // or 1/60 s when no target is set.
  realFrame_ =
      lastPump_ ? float(double(now - lastPump_) / double(SDL_GetPerformanceFrequency())) : 1.0f / float(target > 0 ? target : 60);
  lastPump_ = now;

  // Clears the last frame's input edges, so it must come before the events that set new ones.
  world.input().beginFrame();
  bool running = true;
  SDL_Event e;
  // The queue is drained even after a quit, so later events of this frame still reach the world.
  while (SDL_PollEvent(&e))
    if (!handleEvent(e, world)) running = false;

  // The canvas follows the window: a resize changes the screen the UI lays itself out on.
  Vec2 size = playArea().size();
  world.input().setScreenSize(size);
  if (!frame_->resize(int(size.x), int(size.y)))
    Log::errorf("Window: the driver refused a {}x{} frame buffer", int(size.x), int(size.y));
  frame_->bind();
  return running;
}

// A two-second stall advances the game by 0.1 s; realFrame_ keeps the true two seconds.
float SdlPlatform::nextFrameSeconds() { return std::min(realFrame_, LongestFrame); }

void SdlPlatform::present(World&) {
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
    deadline_ = 0;
    SDL_Delay(UnseenFrameMs);
    return;
  }
  Vec2 size = drawableSize();
  Rect area = playArea();
  frame_->blitToWindow(int(size.x), int(size.y), int(area.x), int(area.y));
  SDL_GL_SwapWindow(window_);
  ++presented_;
  pace();
}

// Holds the frame rate to the target by waiting for a deadline that moves on one period per frame.
void SdlPlatform::pace() {
  int target = Time::targetFrameRate();
  // With vsync at (about) the asked rate the swap already waits; sleeping as well would miss frames.
  if (!pacing_ || target <= 0 || (vsync_ && refreshRate_ > 0 && target >= refreshRate_ - 1)) {
    deadline_ = 0;
    return;
  }
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t period = freq / uint64_t(target);
  uint64_t now = SDL_GetPerformanceCounter();
  if (deadline_ == 0 || now > deadline_ + period) deadline_ = now;  // fell behind: start over, no catch-up burst
  // Counting from the previous deadline rather than from now keeps small oversleeps from adding
  // up.
  deadline_ += period;
  // Sleep most of the wait, then yield the last two milliseconds away for an exact frame time.
  while (true) {
    now = SDL_GetPerformanceCounter();
    if (now >= deadline_) break;
    // Rounded down to whole milliseconds: with 10.7 ms left this is 10, so the sleep is 8 ms and
    // the loop then looks again.
    uint64_t leftMs = (deadline_ - now) * 1000 / freq;
    if (leftMs > 2) SDL_Delay(Uint32(leftMs - 2));
    else SDL_Delay(0);
  }
}

bool SdlPlatform::screenshot(const std::string& path) {
  if (presented_ == 0) {
    Log::warningf("Screenshot {}: no frame has been drawn yet", path);
    return false;
  }
  auto frame = frame_->readPixels();
  // Blending leaves partial alpha in the target; the screen shows it opaque, and so does the file.
  for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
  // The file shows the window as the player sees it: the play area between its black bars.
  Vec2 window = drawableSize();
  Rect area = playArea();
  // The window may have shrunk since the buffer was last resized. Taking the larger size keeps the
  // clamp limits below from going negative and the row copies inside the image.
  int ww = std::max(int(window.x), frame_->width()), wh = std::max(int(window.y), frame_->height());
  int left = std::clamp(int(area.x), 0, ww - frame_->width());
  // The area's y counts from the bottom but the file's rows from the top: 1000 rows, a frame of
  // 800 and y of 50 put the first row at 150.
  int top = std::clamp(wh - int(area.y) - frame_->height(), 0, wh - frame_->height());
  std::vector<uint8_t> pixels(size_t(ww) * wh * 4, 0);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  size_t row = size_t(frame_->width()) * 4;
  for (int y = 0; y < frame_->height(); ++y)
    std::copy_n(frame.data() + row * y, row, pixels.data() + (size_t(top + y) * ww + left) * 4);
  std::string error;
  if (!writePngFile(path, ww, wh, pixels.data(), error)) {
    Log::errorf("Screenshot {}: {}", path, error);
    return false;
  }
  return true;
}

// Null when the window could not be opened; widestAspect keeps its default from Settings.
std::unique_ptr<Platform> makeWindowPlatform(int width, int height, bool offscreen, std::string title) {
  SdlPlatform::Settings s;
  s.title = std::move(title);
  s.width = width;
  s.height = height;
  s.offscreen = offscreen;
  return SdlPlatform::open(s);
}

}  // namespace eng
