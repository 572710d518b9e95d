#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/PageLayout.h"
#include "engine/platform/web/PagePointer.h"

namespace eng {

/// The browser platform: a WebGL 2 context on the page's canvas, kept portrait and sized to the
/// viewport at the device's pixel ratio; the first touch (or the left mouse button) as the
/// pointer; the page's safe-area insets as the screen's safe area; frames on the browser's
/// animation frames. A hidden page loses focus as a desktop window does, so the game pauses.
class WebPlatform : public Platform {
 public:
  /// Makes the context on the page's canvas; null with a logged reason when WebGL 2 is missing.
  static std::unique_ptr<WebPlatform> open();
  ~WebPlatform() override;

  bool pumpEvents(World& world) override;
  void present(World& world) override;
  float nextFrameSeconds() override;
  float realFrameSeconds() override { return realFrame_; }
  bool hasWindow() const override { return true; }

  /// Hands the frames to the browser: `frame` runs on every animation frame until it returns
  /// false, then `done` runs once. Returns at once; the page keeps the program alive.
  void runFrames(std::function<bool()> frame, std::function<void()> done);
  /// The drawing buffer's size in pixels.
  Vec2 drawableSize() const { return {float(layout_.bufferWidth), float(layout_.bufferHeight)}; }
  /// Where the canvas sits on the page, as the last frame fitted it.
  const PageLayout& layout() const { return layout_; }
  /// Called when the page goes (its tab closed, a reload, another address, the back-forward
  /// cache): the program's last chance to end what it keeps, since no frame and no exit may follow.
  void onPageClosing(std::function<void()> handler) { closing_ = std::move(handler); }
  /// Called when a page kept in the back-forward cache is shown again and plays on.
  void onPageShown(std::function<void()> handler) { shown_ = std::move(handler); }
  /// The page's pagehide and pageshow, from the page's script.
  void pageClosing();
  void pageShown();

 private:
  struct Event {
    enum Kind { Down, Up, Cancel, Move, KeyDown, KeyUp } kind;
    Vec2 position;
    std::string_view key;
  };
  WebPlatform() = default;
  void registerCallbacks();
  void fitCanvas(World& world);
  static PageLayout fitPage();
  void queuePointer(PagePointer::Action action, Vec2 pixels);
  void setFocus(World& world, bool focused);
  static void frameThunk(void* self);

  intptr_t context_ = 0;
  PageLayout layout_;
  PagePointer pointer_;
  bool focused_ = true;
  int presented_ = 0;
  double lastPump_ = 0;
  float realFrame_ = 0;
  World* world_ = nullptr;
  std::vector<Event> events_;
  std::function<bool()> frame_;
  std::function<void()> done_;
  std::function<void()> closing_;
  std::function<void()> shown_;

  friend struct WebEvents;
};

}  // namespace eng
