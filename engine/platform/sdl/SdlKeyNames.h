#pragma once
#include <SDL2/SDL_keyboard.h>

#include <string_view>

namespace eng {

/// The engine's name for an SDL key ("A", "7", "Space", "BackQuote"...), or empty for a key the
/// engine does not know. The console key goes by its position, so it works on every layout.
std::string_view sdlKeyName(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace eng
