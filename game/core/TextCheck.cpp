/*
 * Walks the bytes one UTF-8 sequence at a time and stops at the first NUL or malformed sequence,
 * whose offset goes into the message.
 */
#include "game/core/TextCheck.h"

namespace {

/// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t sequenceLength(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t left = s.size() - i;
  // The bounds test comes first, so a sequence cut short at the end of the text gives 0 without
  // reading past it.
  auto cont = [&](size_t k) { return k < left && (b(k) & 0xC0) == 0x80; };
  // C0 and C1 are left out because they could only spell values below 0x80 in two bytes.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    // A smaller second byte would be an overlong form of a two-byte character.
    if (c == 0xE0 && b(1) < 0xA0) return 0;
    // ED followed by A0 or more would encode a UTF-16 surrogate.
    if (c == 0xED && b(1) > 0x9F) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;
    // Anything higher would lie beyond U+10FFFF.
    if (c == 0xF4 && b(1) > 0x8F) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

std::string TextCheck::Problem(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\0') return "a NUL byte at byte " + std::to_string(i);
    size_t n = sequenceLength(bytes, i);
    if (n == 0) return "bytes that are not UTF-8 text at byte " + std::to_string(i);
    i += n;
  }
  return {};
}
