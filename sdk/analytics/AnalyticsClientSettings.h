#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace analyticsservice {

/// Severity of a message the client hands to the host's log.
enum class LogLevel { Info, Warning, Error };

/// Where the client's messages go; called on the host's thread (see AnalyticsClient).
using LogCallback = std::function<void(LogLevel, const std::string&)>;

/// Limits and hooks of the analytics client.
struct AnalyticsClientSettings {
  /// Events held in memory before the oldest are dropped (the writer is behind or the folder is
  /// unusable). At least 1.
  std::size_t maxQueuedEvents = 2000;
  /// Lines the event file may hold. A write that would pass it drops the oldest lines, down to
  /// three quarters of it so that a full file is not rewritten at every write. At least 2 (the
  /// first line then notes how many events are missing).
  std::size_t maxFileLines = 10000;
  /// Bytes of the event file read back at most. Of a larger file (written by something else) only
  /// the newest part is read; the older lines are counted and dropped at the next write.
  std::size_t maxFileBytes = std::size_t{4} << 20;
  /// How often the background writer appends what is queued. 0 or less: no writer thread; events
  /// are written only by flush() and at destruction.
  double writeIntervalSeconds = 0.5;
  /// The writer wakes early once this many events are queued.
  std::size_t writeBatchSize = 64;
  /// Timestamps of new events in local ticks; empty: the device's local clock. Called on the
  /// thread that reports the event.
  std::function<std::int64_t()> clock;
  /// Receives warnings and errors (damaged file moved aside, folder or file not writable).
  LogCallback log;
};

}  // namespace analyticsservice
