#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class GlFrameBuffer;
class Input;

/// The desktop platform: one resizable portrait window with an OpenGL 3.3 core context, SDL's
/// mouse, touch and keyboard as the game's input, and frames paced by Time::targetFrameRate().
/// Each frame is drawn into an off-screen target that present() copies to the window, so the
/// last frame can be saved as a PNG at any time, with or without a display.
///
/// The game sees only its play area (Screen::playArea): in a window wider than a portrait phone
/// it is a centred column, the screen size the world is given, and pointer positions are measured
/// from its lower-left corner (so a press on a bar lies outside the screen).
class SdlPlatform : public Platform {
 public:
  struct Settings {
    int width = 540;
    int height = 960;
    /// No visible window: SDL's off-screen video driver (GL through EGL), for CI and screenshots.
    bool offscreen = false;
    /// Empty: no title.
    std::string title = "";
    /// The widest play area, width over height; 0 lets it fill any window.
    float widestAspect = Screen::PortraitAspect;
  };
  /// Opens the window; null with a logged reason when no window or GL context can be made.
  static std::unique_ptr<SdlPlatform> open(const Settings& settings);
  ~SdlPlatform() override;

  bool pumpEvents(World& world) override;
  void present(World& world) override;
  float nextFrameSeconds() override;
  float realFrameSeconds() override { return realFrame_; }
  bool screenshot(const std::string& path) override;
  bool hasWindow() const override { return true; }

  /// Applies one SDL event to the input and the world; false for a quit. pumpEvents feeds every
  /// queued event through here.
  bool handleEvent(const SDL_Event& event, World& world);
  /// The drawable size in pixels (differs from the window size on high-density screens).
  Vec2 drawableSize() const;
  /// The part of the drawable the game is drawn on, in pixels from its lower-left corner.
  Rect playArea() const;
  /// Whether the driver took the vsync request.
  bool vsync() const { return vsync_; }
  /// Turns the sleep that holds the target frame rate on or off (benchmarks turn it off).
  void setFramePacing(bool on) { pacing_ = on; }
  /// The video driver SDL chose ("x11", "wayland", "offscreen").
  const std::string& videoDriver() const { return driver_; }
  int presentedFrames() const { return presented_; }

 private:
  SdlPlatform() = default;
  Vec2 toPixels(float windowX, float windowY) const;
  void setFocus(World& world, bool focused);
  void pace();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlFrameBuffer> frame_;
  std::string driver_;
  bool vsync_ = false;
  bool pacing_ = true;
  bool focused_ = true;
  bool quitSent_ = false;
  int refreshRate_ = 0;
  int presented_ = 0;
  int64_t touchFinger_ = -1;
  float widestAspect_ = 0;
  uint64_t lastPump_ = 0;
  uint64_t deadline_ = 0;
  float realFrame_ = 0;
};

/// A window platform with the game's default portrait size, or null (with a logged reason) when
/// this machine cannot open one.
std::unique_ptr<Platform> makeWindowPlatform(int width = 540, int height = 960, bool offscreen = false, std::string title = {});

}  // namespace eng
