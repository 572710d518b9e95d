/*
 * Counts open brackets in one pass and stops at the first beyond the limit.
 */
#include "game/core/JsonNesting.h"

bool JsonNesting::WithinLimit(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer at depth 0 is ignored, as the unsigned count would wrap.
      --depth;
    }
  }
  return true;
}
