#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/analytics/AnalyticsClientSettings.h"
#include "sdk/analytics/AnalyticsRecord.h"

namespace analyticsservice {

/// The analytics service client. Reporting an event only stamps it and puts it in a memory queue;
/// a background writer appends the queue to `analytics-events.jsonl` in the folder given to
/// initialize(), one JSON line per event (format: EventLine). The frame never waits for the disk.
///
/// Limits: the queue holds settings.maxQueuedEvents and the file settings.maxFileLines; beyond
/// either the oldest events are dropped, counted in droppedCount(), and noted in the file by a
/// "dropped" line where they are missing. Events reported before initialize() wait in the queue.
///
/// Threads: report, flush and initialize from one thread (the main thread). The log callback and
/// the clock are called only on that thread; what the writer thread has to report reaches the log
/// at the next report or flush.
class AnalyticsClient {
 public:
  /// Name of the event file inside the folder.
  static constexpr const char* FileName = "analytics-events.jsonl";

  /// The process-wide client; flushed when the program ends normally.
  static AnalyticsClient& instance();

  explicit AnalyticsClient(AnalyticsClientSettings settings = {});
  /// Stops the writer and writes everything still queued; what cannot be written is logged as lost.
  ~AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  /// Replaces limits and hooks; refused (false, with a warning) once initialised.
  bool configure(AnalyticsClientSettings settings);

  /// Opens the event file in the folder (created if needed) and starts writing. Sequence numbers
  /// continue after the largest one in the file. Lines that are not event records are moved to a
  /// file of their own (the first free name of ".bad", ".bad.1", ...) and every good event stays in
  /// the file. False (with an error message) when the folder or file cannot be used; events then
  /// stay queued and a later call may retry.
  bool initialize(const std::filesystem::path& folder);

  /// Reports a progression event with one progression level.
  void addProgressionEvent(ProgressionStatus status, std::string_view progression01);
  /// Reports a design event without value.
  void addDesignEvent(std::string_view eventName);
  /// Reports a design event with a value.
  void addDesignEvent(std::string_view eventName, float eventValue);
  /// Reports a resource event.
  void addResourceEvent(FlowType flow, std::string_view currency, float amount, std::string_view itemType, std::string_view itemId);

  /// Writes everything queued now, on the calling thread (the host calls it at quit). True when
  /// the queue reached the file; false before initialisation or when the file cannot be written.
  bool flush();

  /// Events dropped since this client was created (queue or file full).
  std::uint64_t droppedCount() const { return dropped_.load(std::memory_order_relaxed); }
  /// The sequence number of the newest reported event, 0 when there is none yet.
  std::uint64_t lastSequence() const;
  /// Events reported but not yet written.
  std::size_t queuedCount() const;
  /// Whether initialize() succeeded.
  bool isInitialized() const { return initialized_.load(std::memory_order_acquire); }
  /// The event file, empty before initialisation.
  const std::filesystem::path& filePath() const { return path_; }

 private:
  void enqueue(AnalyticsRecord&& record);
  bool writePending();
  bool appendToFile(const std::string& text, std::string& error);
  bool rewriteTrimmed(const std::string& body, std::string& error);
  void writerLoop();
  void stopWriter();
  void dropOldestLocked();
  void logNow(LogLevel level, const std::string& text) const;
  void deferLog(LogLevel level, std::string text);
  void deliverLogs();

  AnalyticsClientSettings settings_;
  std::filesystem::path path_;
  std::atomic<bool> initialized_{false};
  std::atomic<std::uint64_t> dropped_{0};

  // The queue side, shared by the reporting thread and the writer.
  mutable std::mutex queueMutex_;
  std::condition_variable wake_;
  std::deque<AnalyticsRecord> queue_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t unwrittenDrops_ = 0;  // dropped from the queue since the last "dropped" line
  std::int64_t lastDroppedTicks_ = 0;
  bool stopping_ = false;

  // The file side: one writer at a time, so batches land in the order they were taken.
  std::mutex writeMutex_;
  std::size_t fileLines_ = 0;
  bool needsNewline_ = false;
  bool writeFailing_ = false;
  bool trimPending_ = false;  // the file was too large to read whole: the next write trims it

  std::mutex logMutex_;
  std::vector<std::pair<LogLevel, std::string>> deferredLogs_;
  std::atomic<bool> hasDeferredLogs_{false};

  std::thread writer_;
};

}  // namespace analyticsservice
