#pragma once
#include <string>
#include <string_view>

/// Whether bytes can be JSON text at all, asked before a parser or a nesting count gets them: a
/// NUL byte or random bytes would otherwise be reported by whichever check they happen to trip
/// first ("unexpected end of input", "nests too deep"), which sends the reader of the log astray.
class TextCheck {
 public:
  /// Empty when the bytes are well-formed UTF-8 without NUL; otherwise what is wrong and where
  /// ("a NUL byte at byte 12").
  static std::string Problem(std::string_view bytes);
};
