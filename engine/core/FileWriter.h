#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

/// Whole-file replacements (Files::writeTextAtomic: temporary file, flush, rename, folder flush)
/// made off the caller's thread, so a frame that saves never waits for the disk.
///
/// In the background mode a writer thread takes the texts in the order they came; a text that is
/// still waiting when a newer one for the same path arrives is replaced by it, so only the newest
/// reaches the disk. In the foreground mode (the start value, and what a build without threads
/// keeps) write() writes at once on the calling thread.
///
/// A failed write is logged once per file, saying whether an earlier copy of the file is still
/// there; the next failures of that file are quiet until one succeeds, which is logged too.
/// Messages reach the log on the thread that calls write() or drain(), never on the writer.
class FileWriter {
 public:
  /// The process-wide writer every save goes through.
  static FileWriter& shared();

  FileWriter() = default;
  /// Writes what is still waiting, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Switches between the writer thread and writing on the caller's thread; switching to the
  /// foreground drains first.
  void setBackground(bool on);
  bool background() const;

  /// Hands over the text that is to replace the file. True when it was written (foreground) or
  /// taken (background); false when a foreground write failed.
  bool write(const std::filesystem::path& path, std::string text);
  /// Returns once everything handed over has been written or has failed; a no-op when idle.
  void drain();

  /// Texts that reached the disk, and texts dropped because a newer one for their file came first.
  std::uint64_t filesWritten() const { return written_.load(); }
  std::uint64_t textsReplaced() const { return replaced_.load(); }
  /// fsync calls made for these writes on the writer thread, and on the threads that called
  /// write() (the foreground mode). A background run keeps the second at zero.
  std::uint64_t writerThreadFsyncs() const { return writerFsyncs_.load(); }
  std::uint64_t callerThreadFsyncs() const { return callerFsyncs_.load(); }

 private:
  void writeNow(const std::filesystem::path& path, const std::string& text, std::atomic<std::uint64_t>& fsyncs);
  void run();
  void stop();
  void deliverMessages();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::filesystem::path> order_;
  std::unordered_map<std::string, std::string> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  bool background_ = false;
  std::thread thread_;

  std::mutex stateMutex_;
  std::set<std::string> failing_;
  std::vector<std::pair<LogLevel, std::string>> messages_;

  std::atomic<std::uint64_t> written_{0};
  std::atomic<std::uint64_t> replaced_{0};
  std::atomic<std::uint64_t> writerFsyncs_{0};
  std::atomic<std::uint64_t> callerFsyncs_{0};
};

}  // namespace eng
