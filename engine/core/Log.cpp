/*
 * Sends log lines to stderr and to a list of registered sinks, with all settings held in one
 * process-wide state behind a mutex. Writing copies the sinks and console settings under the lock,
 * then prints and calls the sinks after releasing it, so a sink may itself log or add and remove
 * sinks. LogCapture is built on the same state: it turns the console off, registers a sink that
 * stores lines, and undoes both when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Debug;
};

// Built on first use, so a line logged during static start-up finds the state ready.
LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  std::vector<Sink> sinks;
  bool console;
  LogLevel consoleLevel;
  {
    std::lock_guard lock(state().mutex);
    for (auto& [id, sink] : state().sinks) sinks.push_back(sink);
    console = state().console;
    consoleLevel = state().consoleLevel;
  }
  // The level filters stderr only; sinks get lines of every level.
  if (console && level >= consoleLevel) {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
  for (auto& sink : sinks) sink(level, text);
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  int id = state().nextId++;
  state().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(state().mutex);
  auto& sinks = state().sinks;
  std::erase_if(sinks, [id](auto& s) { return s.first == id; });
}

void Log::setConsoleEnabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().console = enabled;
}

void Log::setConsoleLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().consoleLevel = level;
}

LogCapture::LogCapture() {
  {
    // The scope ends before addSink, which locks the same non-recursive mutex.
    std::lock_guard lock(state().mutex);
    consoleWas_ = state().console;
    state().console = false;
  }
  sinkId_ = Log::addSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
  Log::removeSink(sinkId_);
  // Puts back the saved setting, so nested captures must end in reverse order.
  Log::setConsoleEnabled(consoleWas_);
}

std::vector<std::string> LogCapture::texts(LogLevel atLeast) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level >= atLeast) out.push_back(l.text);
  return out;
}

bool LogCapture::contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::count(LogLevel level) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace eng
