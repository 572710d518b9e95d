#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Value.h"

/// Logging shortcuts on the engine's log.
class DebugEx {
 public:
  /// Each argument as a log line of its own, in order.
  template <class... A>
  static void Trace(const A&... args) {
    (eng::Log::info(Text(args)), ...);
  }

  /// The value's text; with a message, "message: value".
  template <class T>
  static void Print(const T& value, std::string_view message = {}) {
    if (message.empty()) eng::Log::info(Text(value));
    else eng::Log::info(std::string(message) + ": " + Text(value));
  }
  template <class T>
  static void Print(const T& value, const char* message) {
    Print(value, message ? std::string_view(message) : std::string_view());
  }

  /// How a value reads in the log: numbers in their shortest form, booleans as True/False,
  /// vectors as (x, y, z); a null text pointer as "null".
  template <class T>
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
      return value ? std::string(value) : std::string("null");
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                         std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, eng::Vec2> ||
                         std::is_same_v<T, eng::Vec3> || std::is_same_v<T, eng::Vec4> || std::is_same_v<T, eng::Color> ||
                         std::is_same_v<T, eng::Quat>) {
      return eng::toText(eng::Value(value));
    } else {
      return fmt::format("{}", value);
    }
  }
};
