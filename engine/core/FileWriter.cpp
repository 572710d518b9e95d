/*
 * Queues whole-file saves for a writer thread, or makes them on the calling thread while that mode
 * is off. write() files the text in waiting_ and its path in order_, run() takes both out, and
 * writeNow() does the disk work in either mode. mutex_ guards the queue and mode flags,
 * stateMutex_ the failure set and pending messages, which deliverMessages() logs later.
 */
#include "engine/core/FileWriter.h"

#include <system_error>

#include "engine/core/Files.h"

namespace eng {
namespace fs = std::filesystem;

FileWriter& FileWriter::shared() {
  static FileWriter writer;
  return writer;
}

FileWriter::~FileWriter() {
  // The log may already be gone at static destruction: messages are dropped, the files are not.
  stop();
}

void FileWriter::setBackground(bool on) {
  if (!on) {
    stop();
    deliverMessages();
    return;
  }
  std::lock_guard lock(mutex_);
  if (background_) return;
  background_ = true;
  stopping_ = false;
  thread_ = std::thread([this] { run(); });
}

bool FileWriter::background() const {
  std::lock_guard lock(mutex_);
  return background_;
}

bool FileWriter::write(const fs::path& path, std::string text) {
  {
    std::unique_lock lock(mutex_);
    if (background_) {
      // A newer text keeps its path's place in the queue: with A1, B1, A2 all waiting, A2 is
      // written first, then B1, and replaced_ grows by one.
      auto [it, fresh] = waiting_.try_emplace(path.string());
      if (fresh) order_.push_back(path);
      else replaced_.fetch_add(1);
      it->second = std::move(text);
      lock.unlock();
      wake_.notify_one();
      deliverMessages();
      return true;
    }
  }
  writeNow(path, text, callerFsyncs_);
  bool ok;
  {
    std::lock_guard lock(stateMutex_);
    // writeNow() returns nothing, so the outcome is read from failing_, where a successful write
    // leaves no entry.
    ok = !failing_.count(path.string());
  }
  deliverMessages();
  return ok;
}

void FileWriter::drain() {
  {
    std::unique_lock lock(mutex_);
    // order_ is already empty while the last text is being written, hence busy_.
    idle_.wait(lock, [this] { return order_.empty() && !busy_; });
  }
  deliverMessages();
}

void FileWriter::writeNow(const fs::path& path, const std::string& text, std::atomic<std::uint64_t>& fsyncs) {
  std::uint64_t before = Files::fsyncsOnThisThread();
  WriteResult r = Files::writeTextAtomic(path, text);
  // The counter is per thread, so the difference is this write's own: 6 before and 8 after adds 2,
  // file and folder.
  fsyncs.fetch_add(Files::fsyncsOnThisThread() - before);
  std::lock_guard lock(stateMutex_);
  const std::string key = path.string();
  if (r) {
    written_.fetch_add(1);
    if (failing_.erase(key)) messages_.emplace_back(LogLevel::Info, key + ": saved again after failing");
    return;
  }
  if (!failing_.insert(key).second) return;
  // writeTextAtomic never touches the target before its rename, so a file there now is the old one
  // (a folder in its place is no earlier save).
  std::error_code ec;
  bool kept = fs::is_regular_file(path, ec);
  messages_.emplace_back(LogLevel::Error, key + ": the save could not be written (" + r.error + "); " +
                                              (kept ? "the previous file is kept" : "there was no previous file to keep") +
                                              "; further failures of this file are not logged until a write succeeds");
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
    if (order_.empty()) break;  // stopping, and nothing left to write
    fs::path path = std::move(order_.front());
    order_.pop_front();
    // Both containers change together under mutex_, so the entry exists. Erasing it before the
    // write lets a newer text for this path queue afresh.
    auto it = waiting_.find(path.string());
    std::string text = std::move(it->second);
    waiting_.erase(it);
    busy_ = true;
    lock.unlock();
    writeNow(path, text, writerFsyncs_);
    lock.lock();
    busy_ = false;
    if (order_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

void FileWriter::stop() {
  {
    std::lock_guard lock(mutex_);
    if (!background_) return;
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without holding mutex_, which run() needs to empty the queue and leave.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  background_ = false;
  stopping_ = false;
}

void FileWriter::deliverMessages() {
  std::vector<std::pair<LogLevel, std::string>> messages;
  {
    std::lock_guard lock(stateMutex_);
    // Swapped out under the lock and logged after it, so writeNow() does not wait for the log.
    messages.swap(messages_);
  }
  for (auto& [level, text] : messages) Log::write(level, text);
}

}  // namespace eng
