#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/ui/Rect.h"

namespace eng {

/// Which way up the device is held. Auto is never reported by the screen: it is a value a
/// component can start from so that its first comparison always differs.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, Auto };

template <>
struct EnumNames<ScreenOrientation> {
  static constexpr std::string_view typeName = "ScreenOrientation";
  static constexpr std::array<std::string_view, 5> names = {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight",
                                                            "Auto"};
};

/// The screen the game is drawn on: its size in pixels (from the input service), the part of it
/// not covered by notches or rounded corners, and its orientation. A phone backend (or a test)
/// reports the safe area and orientation; otherwise the whole window is safe and the orientation
/// follows the window's shape.
class Screen {
 public:
  /// Pixels, from the current world's input.
  static Vec2 size();
  /// The safe part of the screen in pixels, y up from the bottom-left corner.
  static Rect safeArea();
  static void setSafeArea(const Rect& pixels);
  static ScreenOrientation orientation();
  /// Auto goes back to following the window's shape.
  static void setOrientation(ScreenOrientation orientation);
  /// Forgets what was reported: the whole window is safe again and the orientation follows its shape.
  static void reset();

  /// The part of a window the game is drawn on, in whole pixels: all of it, or, when the window is
  /// wider than `widestAspect` (width / height), the tallest such column centred between bars. A
  /// portrait game keeps its framing and its layout in a landscape window this way.
  static Rect playArea(const Vec2& window, float widestAspect);
  /// A portrait phone's shape, the widest play area a desktop window gives the game.
  static constexpr float PortraitAspect = 9.0f / 16.0f;

 private:
  static inline std::optional<Rect> safeArea_;
  static inline std::optional<ScreenOrientation> orientation_;
};

}  // namespace eng
