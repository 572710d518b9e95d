/*
 * Maps an SDL key event to the name the input code uses, or to an empty view for unlisted keys.
 * The position test runs first, so it wins over whatever character the layout puts there. Returned
 * views point at static text and stay valid after the call.
 */
#include "engine/platform/sdl/SdlKeyNames.h"

#include <array>

namespace eng {

std::string_view sdlKeyName(SDL_Keycode key, SDL_Scancode scancode) {
  static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view digits = "0123456789";
  if (scancode == SDL_SCANCODE_GRAVE) return "BackQuote";
  // SDLK_c minus SDLK_a is 2, giving "C".
  if (key >= SDLK_a && key <= SDLK_z) return letters.substr(key - SDLK_a, 1);
  if (key >= SDLK_0 && key <= SDLK_9) return digits.substr(key - SDLK_0, 1);
  switch (key) {
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_F1: return "F1";
    case SDLK_F2: return "F2";
    case SDLK_F3: return "F3";
    case SDLK_F4: return "F4";
    case SDLK_F5: return "F5";
    case SDLK_F6: return "F6";
    case SDLK_BACKQUOTE: return "BackQuote";
    default: return {};
  }
}

}  // namespace eng
