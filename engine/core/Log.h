#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

/// The debug log: every line goes to each sink in the order they were added; stderr by default.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void write(LogLevel level, std::string_view text);
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }

  template <class... A>
  static void infof(fmt::format_string<A...> f, A&&... a) {
    info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void warningf(fmt::format_string<A...> f, A&&... a) {
    warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void errorf(fmt::format_string<A...> f, A&&... a) {
    error(fmt::format(f, std::forward<A>(a)...));
  }

  /// Adds a sink and returns its id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  /// Turns the default stderr sink on or off (the headless bot keeps its own output clean).
  static void setConsoleEnabled(bool enabled);
  /// The lowest level that reaches the console sink.
  static void setConsoleLevel(LogLevel level);
};

/// Collects log lines while alive and keeps them off the console: tests assert on what was logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  /// Lines at or above the level.
  std::vector<std::string> texts(LogLevel atLeast = LogLevel::Debug) const;
  bool contains(std::string_view fragment) const;
  int count(LogLevel level) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int sinkId_;
  bool consoleWas_;
};

}  // namespace eng
