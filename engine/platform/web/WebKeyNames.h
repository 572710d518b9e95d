#pragma once
#include <string_view>

namespace eng {

/// The engine's name for a key from the browser's KeyboardEvent.code ("KeyA" -> "A",
/// "ArrowLeft" -> "Left"), or empty for a key the engine does not know. The code names the
/// physical key, so the layout of the keyboard does not move the game's keys.
/// The view is not a C string: a letter's name is one character of a longer static text.
std::string_view webKeyName(std::string_view code);

}  // namespace eng
