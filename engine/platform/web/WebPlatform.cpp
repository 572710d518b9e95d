#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/web/WebKeyNames.h"
#include "engine/ui/Screen.h"

extern "C" {
// From page-library.js: the viewport's size, pixel ratio and safe-area insets, and the canvas's
// place and buffer size on the page.
void mf_page_metrics(double* out);
void mf_place_canvas(double left, double top, double width, double height, int bufferWidth, int bufferHeight);
// Calls mf_page_closing at each pagehide, and mf_page_shown when the back-forward cache shows the
// page again.
void mf_listen_page_close();
}

namespace eng {

namespace {

constexpr const char* Canvas = "#canvas";
// The page whose pagehide and pageshow reach the program.
WebPlatform* listeningPage = nullptr;
// A frame after a stall (a background tab, a debugger break) must not become one huge step.
constexpr float LongestFrame = 0.1f;

}  // namespace

struct WebEvents {
  static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      PagePointer::Action a = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? p->pointer_.touchStart(t.identifier)
                              : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? p->pointer_.touchMove(t.identifier)
                              : type == EMSCRIPTEN_EVENT_TOUCHEND  ? p->pointer_.touchEnd(t.identifier)
                                                                   : p->pointer_.touchCancel(t.identifier);
      p->queuePointer(a, p->layout_.toPixels(double(t.targetX), double(t.targetY)));
    }
    // Handled here: the browser must neither scroll nor send its copies as mouse events.
    return EM_TRUE;
  }

  static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    PagePointer::Action a = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? p->pointer_.mouseDown(e->button)
                            : type == EMSCRIPTEN_EVENT_MOUSEUP ? p->pointer_.mouseUp(e->button)
                                                               : p->pointer_.mouseMove();
    // Window coordinates, so a drag that leaves the canvas still ends where the button lifts.
    p->queuePointer(a, p->layout_.toPixels(double(e->clientX) - p->layout_.left, double(e->clientY) - p->layout_.top));
    return EM_FALSE;
  }

  static EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    if (e->repeat) return EM_FALSE;
    std::string_view name = webKeyName(e->code);
    if (name.empty()) return EM_FALSE;
    // The names are views of static strings, so the queue can hold them until the frame. A letter's
    // name is a one-character view into the alphabet: it must stay a view, never a C string.
    p->events_.push_back({type == EMSCRIPTEN_EVENT_KEYDOWN ? WebPlatform::Event::KeyDown : WebPlatform::Event::KeyUp, {}, name});
    return EM_TRUE;
  }

  static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* p = static_cast<WebPlatform*>(user);
    // The browser stops animation frames on a hidden page, so this cannot wait for the next one:
    // the game pauses (and saves) now.
    if (p->world_) p->setFocus(*p->world_, !e->hidden);
    return EM_FALSE;
  }
};

std::unique_ptr<WebPlatform> WebPlatform::open() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;
  attrs.alpha = EM_FALSE;
  // The desktop draws without multisampling too; a phone's fill rate goes to the picture instead.
  attrs.antialias = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  std::unique_ptr<WebPlatform> p(new WebPlatform());
  p->layout_ = fitPage();
  p->context_ = emscripten_webgl_create_context(Canvas, &attrs);
  if (p->context_ <= 0) {
    Log::errorf("Window: this browser gives no WebGL 2 context on the page's canvas (error {})", int(p->context_));
    return nullptr;
  }
  emscripten_webgl_make_context_current(p->context_);
  p->registerCallbacks();
  Log::infof("Window: {}x{} pixels, {} ({})", p->layout_.bufferWidth, p->layout_.bufferHeight,
             reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return p;
}

WebPlatform::~WebPlatform() {
  if (listeningPage == this) listeningPage = nullptr;
  emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::registerCallbacks() {
  emscripten_set_touchstart_callback(Canvas, this, EM_FALSE, &WebEvents::touch);
  emscripten_set_touchmove_callback(Canvas, this, EM_FALSE, &WebEvents::touch);
  emscripten_set_touchend_callback(Canvas, this, EM_FALSE, &WebEvents::touch);
  emscripten_set_touchcancel_callback(Canvas, this, EM_FALSE, &WebEvents::touch);
  emscripten_set_mousedown_callback(Canvas, this, EM_FALSE, &WebEvents::mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebEvents::mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebEvents::mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebEvents::key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebEvents::key);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebEvents::visibility);
  listeningPage = this;
  mf_listen_page_close();
}

void WebPlatform::pageClosing() {
  if (closing_) closing_();
}

void WebPlatform::pageShown() {
  if (shown_) shown_();
}

void WebPlatform::queuePointer(PagePointer::Action action, Vec2 pixels) {
  switch (action) {
    case PagePointer::Action::Down: events_.push_back({Event::Down, pixels}); break;
    case PagePointer::Action::Move: events_.push_back({Event::Move, pixels}); break;
    case PagePointer::Action::Up: events_.push_back({Event::Up, pixels}); break;
    case PagePointer::Action::Cancel: events_.push_back({Event::Cancel, pixels}); break;
    case PagePointer::Action::None: break;
  }
}

PageLayout WebPlatform::fitPage() {
  double m[7] = {};
  mf_page_metrics(m);
  PageLayout l = PageLayout::fit({m[0], m[1], m[2], m[3], m[4], m[5], m[6]});
  mf_place_canvas(l.left, l.top, l.width, l.height, l.bufferWidth, l.bufferHeight);
  return l;
}

void WebPlatform::setFocus(World& world, bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  world.notifyFocus(focused);
}

void WebPlatform::fitCanvas(World& world) {
  // Resizes, turns of the phone and safe-area changes all show here; the page applies a new place
  // only when it differs.
  layout_ = fitPage();
  world.input().setScreenSize({float(layout_.bufferWidth), float(layout_.bufferHeight)});
  Screen::setSafeArea(layout_.safeArea);
}

bool WebPlatform::pumpEvents(World& world) {
  world_ = &world;
  double now = emscripten_get_now();
  realFrame_ = lastPump_ > 0 ? float((now - lastPump_) / 1000.0) : 1.0f / 60.0f;
  lastPump_ = now;

  Input& in = world.input();
  in.beginFrame();
  for (const Event& e : events_) {
    switch (e.kind) {
      case Event::Down: in.setPointer(true, e.position); break;
      case Event::Up: in.setPointer(false, e.position); break;
      case Event::Cancel: in.cancelPointer(e.position); break;
      case Event::Move: in.movePointer(e.position); break;
      case Event::KeyDown: in.pressKey(e.key); break;
      case Event::KeyUp: in.releaseKey(e.key); break;
    }
  }
  events_.clear();
  fitCanvas(world);
  // The browser shows whatever the default frame buffer holds when the callback returns.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, layout_.bufferWidth, layout_.bufferHeight);
  return true;
}

void WebPlatform::present(World&) {
  // The browser shows the frame once this callback returns; the clock counts from the page's start.
  if (presented_++ == 0) std::printf("first frame drawn %.0f ms after the page started\n", emscripten_get_now());
}

float WebPlatform::nextFrameSeconds() { return std::min(realFrame_, LongestFrame); }

void WebPlatform::frameThunk(void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  if (p->frame_ && p->frame_()) return;
  emscripten_cancel_main_loop();
  auto done = std::move(p->done_);
  p->frame_ = nullptr;
  if (done) done();
}

void WebPlatform::runFrames(std::function<bool()> frame, std::function<void()> done) {
  frame_ = std::move(frame);
  done_ = std::move(done);
  // Zero frames per second: the browser's animation frames set the pace (the display's rate).
  emscripten_set_main_loop_arg(&WebPlatform::frameThunk, this, 0, EM_FALSE);
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void mf_page_closing() {
  if (eng::listeningPage) eng::listeningPage->pageClosing();
}

extern "C" EMSCRIPTEN_KEEPALIVE void mf_page_shown() {
  if (eng::listeningPage) eng::listeningPage->pageShown();
}
