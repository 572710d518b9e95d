#pragma once
#include <cstddef>
#include <string_view>

/// How deeply arrays and objects nest in a JSON text, found without parsing it. Readers refuse
/// texts nested beyond Limit before handing them to the engine's JSON value, whose member access
/// copies recursively and would run out of stack on a hostile file.
class JsonNesting {
 public:
  static constexpr size_t Limit = 256;
  /// True when no array or object in text lies deeper than limit levels (strings are skipped).
  static bool WithinLimit(std::string_view text, size_t limit = Limit);
};
