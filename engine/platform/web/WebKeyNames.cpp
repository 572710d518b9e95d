/*
 * Turns a browser key code into the engine's name, first by the form of letter and digit codes,
 * then by a table search. Each name returned is a view of static text, so it outlives the call.
 */
#include "engine/platform/web/WebKeyNames.h"

#include <array>
#include <utility>

namespace eng {

std::string_view webKeyName(std::string_view code) {
  static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view digits = "0123456789";
  // The length test runs first, so code[3] exists when it is read; "KeyC" gives offset 2 and the
  // view "C".
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return letters.substr(size_t(code[3] - 'A'), 1);
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return digits.substr(size_t(code[5] - '0'), 1);
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> named = {{
      {"Space", "Space"},
      {"Escape", "Escape"},
      {"Enter", "Return"},
      {"NumpadEnter", "Return"},
      {"Tab", "Tab"},
      {"Backspace", "Backspace"},
      {"ArrowLeft", "Left"},
      {"ArrowRight", "Right"},
      {"ArrowUp", "Up"},
      {"ArrowDown", "Down"},
      {"F1", "F1"},
      {"F2", "F2"},
      {"F3", "F3"},
      {"F4", "F4"},
      {"F5", "F5"},
      {"F6", "F6"},
      {"Backquote", "BackQuote"},
  }};
  for (auto [dom, name] : named)
    if (dom == code) return name;
  return {};
}

}  // namespace eng
