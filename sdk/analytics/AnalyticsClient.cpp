#include "sdk/analytics/AnalyticsClient.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "sdk/analytics/EventFileReader.h"
#include "sdk/analytics/EventLine.h"
#include "sdk/analytics/LocalTicks.h"

namespace analyticsservice {
namespace fs = std::filesystem;

namespace {
constexpr std::int64_t NoTicks = std::numeric_limits<std::int64_t>::min();

std::string quoted(const fs::path& p) { return fmt::format("'{}'", p.string()); }

// A second damaged file must not overwrite the first one kept aside.
fs::path asidePath(const fs::path& path) {
  fs::path aside = path;
  aside += ".bad";
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) && n < 10000; ++n) {
    aside = path;
    aside += fmt::format(".bad.{}", n);
  }
  return aside;
}

fs::path temporaryPath(const fs::path& path) {
  fs::path tmp = path;
  tmp += ".tmp";
  return tmp;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

bool writeDurably(const fs::path& path, const std::string& text, std::string& error);

/// Replaces path with text so that a kill leaves the old or the new file: a temporary beside it,
/// flushed, then renamed over it.
bool replaceDurably(const fs::path& path, const std::string& text, std::string& error) {
  fs::path tmp = temporaryPath(path);
  std::error_code ec;
  if (!writeDurably(tmp, text, error)) {
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    error = ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

/// The damaged lines are written to their own file before the event file loses them; a kill
/// between the two steps leaves them in both places, never in neither.
bool setDamagedLinesAside(const fs::path& path, const fs::path& aside, const EventFileContents& contents, std::string& error) {
  std::string damaged;
  for (const std::string& line : contents.damagedLines) {
    damaged += line;
    damaged += '\n';
  }
  if (!replaceDurably(aside, damaged, error)) return false;
  std::string good;
  if (contents.skippedLines > 0) {
    // The older part of an oversized file was never read; the rewrite drops it, and says so.
    AnalyticsRecord marker;
    marker.kind = RecordKind::Dropped;
    marker.ticks = contents.records.empty() ? 0 : contents.records.front().ticks;
    marker.count = contents.skippedLines;
    good += EventLine::format(marker);
    good += '\n';
  }
  for (const AnalyticsRecord& r : contents.records) {
    good += EventLine::format(r);
    good += '\n';
  }
  return replaceDurably(path, good, error);
}

bool writeDurably(const fs::path& path, const std::string& text, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  // The rename that follows must not publish a file whose bytes are still only in the cache.
  ok = ok && ::fsync(::fileno(f)) == 0;
  if (!ok) error = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  return ok;
}
}  // namespace

AnalyticsClient& AnalyticsClient::instance() {
  static AnalyticsClient client;
  return client;
}

AnalyticsClient::AnalyticsClient(AnalyticsClientSettings settings) : settings_(std::move(settings)) {}

AnalyticsClient::~AnalyticsClient() {
  stopWriter();
  writePending();
  deliverLogs();
  // The start or a failed write said these stay in memory; with the client they are gone, and so
  // are those a full queue dropped meanwhile, which no "dropped" line in the file counts.
  std::uint64_t left = 0;
  {
    std::lock_guard lock(queueMutex_);
    left = queue_.size() + unwrittenDrops_;
  }
  if (left > 0)
    logNow(LogLevel::Error, fmt::format("{} analytics events were never written {} and are lost", left,
                                        path_.empty() ? "(the event file could not be opened)" : "to " + quoted(path_)));
}

bool AnalyticsClient::configure(AnalyticsClientSettings settings) {
  if (isInitialized()) {
    logNow(LogLevel::Warning, "Analytics client settings cannot change after initialisation; kept the old ones");
    return false;
  }
  std::lock_guard lock(queueMutex_);
  settings_ = std::move(settings);
  return true;
}

bool AnalyticsClient::initialize(const fs::path& folder) {
  if (isInitialized()) {
    logNow(LogLevel::Warning,
           fmt::format("Analytics client is already initialised with {}; ignored {}", quoted(path_), quoted(folder)));
    return true;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    logNow(LogLevel::Error, fmt::format("Analytics folder {} cannot be used: {}; events stay in memory", quoted(folder),
                                        ec ? ec.message() : "not a folder"));
    return false;
  }
  fs::path path = folder / FileName;
  fs::remove(temporaryPath(path), ec);  // left by a trim that was cut short; the file itself is whole

  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    logNow(LogLevel::Error, fmt::format("Analytics event file {} is not a regular file; events stay in memory", quoted(path)));
    return false;
  }
  EventFileContents contents = EventFileReader::read(path, settings_.maxFileBytes);
  if (!contents.readable) {
    logNow(LogLevel::Error, fmt::format("Analytics event file {} cannot be read; events stay in memory", quoted(path)));
    return false;
  }
  std::uint64_t last = EventFileReader::lastSequence(contents);
  std::size_t lines = contents.records.size();
  bool needsNewline = contents.missingFinalNewline;
  if (contents.badLines > 0) {
    // One damaged line (a write cut short, a stray edit) must not cost the good events around it:
    // the damaged lines go aside, the good ones stay queued in the file.
    fs::path aside = asidePath(path);
    std::string error;
    if (!setDamagedLinesAside(path, aside, contents, error)) {
      logNow(LogLevel::Error, fmt::format("Analytics event file {} is damaged and its damaged lines cannot be moved to {}: {}; "
                                          "events stay in memory",
                                          quoted(path), quoted(aside), error));
      return false;
    }
    logNow(LogLevel::Warning, fmt::format("Analytics event file {} is damaged ({} of {} lines are not event records); "
                                          "moved those lines to {} and kept the {} good events",
                                          quoted(path), contents.badLines, contents.badLines + contents.records.size(), quoted(aside),
                                          contents.records.size()));
    needsNewline = false;
    if (contents.skippedLines > 0) {
      dropped_.fetch_add(contents.skippedLines, std::memory_order_relaxed);
      ++lines;
      contents.skippedLines = 0;
    }
  }

  if (contents.skippedLines > 0)
    logNow(LogLevel::Warning, fmt::format("Analytics event file {} is larger than {} bytes; read only its newest part, "
                                          "the {} older lines go at the next write",
                                          quoted(path), settings_.maxFileBytes, contents.skippedLines));
  {
    std::lock_guard write(writeMutex_);
    fileLines_ = lines;
    needsNewline_ = needsNewline;
    trimPending_ = contents.skippedLines > 0;
  }
  {
    std::lock_guard lock(queueMutex_);
    path_ = path;
    // Events reported before now were numbered from 1; they belong after what the file holds.
    std::uint64_t seq = last;
    for (auto& r : queue_) r.seq = ++seq;
    nextSeq_ = seq + 1;
    initialized_.store(true, std::memory_order_release);
  }
#ifndef __EMSCRIPTEN__
  if (settings_.writeIntervalSeconds > 0) writer_ = std::thread([this] { writerLoop(); });
#endif  // a browser page has no threads; its host flushes in the frame
  return true;
}

void AnalyticsClient::addProgressionEvent(ProgressionStatus status, std::string_view progression01) {
  AnalyticsRecord r;
  r.kind = RecordKind::Progression;
  r.status = status;
  r.name.assign(progression01);
  enqueue(std::move(r));
}

void AnalyticsClient::addDesignEvent(std::string_view eventName) {
  AnalyticsRecord r;
  r.kind = RecordKind::Design;
  r.name.assign(eventName);
  enqueue(std::move(r));
}

void AnalyticsClient::addDesignEvent(std::string_view eventName, float eventValue) {
  AnalyticsRecord r;
  r.kind = RecordKind::Design;
  r.name.assign(eventName);
  r.value = eventValue;
  enqueue(std::move(r));
}

void AnalyticsClient::addResourceEvent(FlowType flow, std::string_view currency, float amount, std::string_view itemType,
                                       std::string_view itemId) {
  AnalyticsRecord r;
  r.kind = RecordKind::Resource;
  r.flow = flow;
  r.currency.assign(currency);
  r.amount = amount;
  r.itemType.assign(itemType);
  r.itemId.assign(itemId);
  enqueue(std::move(r));
}

void AnalyticsClient::enqueue(AnalyticsRecord&& record) {
  record.ticks = settings_.clock ? settings_.clock() : LocalTicks::now();
  {
    std::lock_guard lock(queueMutex_);
    record.seq = nextSeq_++;
    if (queue_.size() >= std::max<std::size_t>(settings_.maxQueuedEvents, 1)) dropOldestLocked();
    queue_.push_back(std::move(record));
    // Waking the writer costs a system call; once per batch is enough, the timer does the rest.
    if (queue_.size() == settings_.writeBatchSize) wake_.notify_one();
  }
  deliverLogs();
}

void AnalyticsClient::dropOldestLocked() {
  lastDroppedTicks_ = unwrittenDrops_ == 0 ? queue_.front().ticks : std::max(lastDroppedTicks_, queue_.front().ticks);
  queue_.pop_front();
  ++unwrittenDrops_;
  dropped_.fetch_add(1, std::memory_order_relaxed);
}

bool AnalyticsClient::flush() {
  bool ok = writePending();
  deliverLogs();
  return ok;
}

std::uint64_t AnalyticsClient::lastSequence() const {
  std::lock_guard lock(queueMutex_);
  return nextSeq_ - 1;
}

std::size_t AnalyticsClient::queuedCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

bool AnalyticsClient::writePending() {
  std::lock_guard write(writeMutex_);
  std::deque<AnalyticsRecord> batch;
  std::uint64_t drops = 0;
  std::int64_t dropTicks = 0;
  {
    std::lock_guard lock(queueMutex_);
    if (!isInitialized()) return false;
    batch.swap(queue_);  // constant time: the reporting thread must not wait on a copy
    drops = std::exchange(unwrittenDrops_, 0);
    dropTicks = lastDroppedTicks_;
  }
  if (batch.empty() && drops == 0) return true;

  std::string body;
  std::size_t newLines = 0;
  if (drops > 0) {
    AnalyticsRecord marker;
    marker.kind = RecordKind::Dropped;
    marker.ticks = dropTicks;
    marker.count = drops;
    body += EventLine::format(marker);
    body += '\n';
    ++newLines;
  }
  for (const auto& r : batch) {
    body += EventLine::format(r);
    body += '\n';
    ++newLines;
  }

  std::string error;
  bool ok;
  if (trimPending_ || fileLines_ + newLines > std::max<std::size_t>(settings_.maxFileLines, 2)) {
    ok = rewriteTrimmed(body, error);
  } else {
    ok = appendToFile(needsNewline_ ? "\n" + body : body, error);
    if (ok) fileLines_ += newLines;
  }
  if (ok) {
    needsNewline_ = false;
    if (writeFailing_) {
      writeFailing_ = false;
      deferLog(LogLevel::Info, fmt::format("Analytics event file {} is writable again", quoted(path_)));
    }
    return true;
  }

  // Nothing reached the file: the batch goes back in front of what came meanwhile, so the order
  // stays and a later write can still save it.
  {
    std::lock_guard lock(queueMutex_);
    if (drops > 0) {
      lastDroppedTicks_ = unwrittenDrops_ == 0 ? dropTicks : std::max(lastDroppedTicks_, dropTicks);
      unwrittenDrops_ += drops;
    }
    queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    while (queue_.size() > std::max<std::size_t>(settings_.maxQueuedEvents, 1)) dropOldestLocked();
  }
  if (!writeFailing_) {
    writeFailing_ = true;
    deferLog(LogLevel::Error,
             fmt::format("Analytics event file {} cannot be written: {}; events stay in memory until it can", quoted(path_), error));
  }
  return false;
}

bool AnalyticsClient::appendToFile(const std::string& text, std::string& error) {
  std::error_code ec;
  bool existed = fs::exists(path_, ec);
  auto oldSize = existed ? fs::file_size(path_, ec) : 0;
  // One write call for the whole batch rather than a buffered stream's chunks: a process killed
  // between two chunks would leave half a line, which the next start has to set aside.
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = true;
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      error = n < 0 ? std::strerror(errno) : "nothing was written";
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    // A half-written batch would be a damaged line at the next start; the whole batch is retried.
    if (existed) {
      fs::resize_file(path_, oldSize, ec);
    } else {
      fs::remove(path_, ec);
    }
  }
  return ok;
}

bool AnalyticsClient::rewriteTrimmed(const std::string& body, std::string& error) {
  FileTail tail = EventFileReader::readTail(path_, settings_.maxFileBytes);
  if (!tail.readable) {
    error = tail.error;
    return false;
  }
  std::vector<std::string_view> lines = splitLines(tail.bytes);
  std::vector<std::string_view> added = splitLines(body);
  lines.insert(lines.end(), added.begin(), added.end());

  // Trimming to three quarters of the cap keeps the rewrites of a full file rare.
  std::size_t cap = std::max<std::size_t>(settings_.maxFileLines, 2);
  std::size_t keep = std::max<std::size_t>(cap * 3 / 4, 2) - 1;
  std::string text;
  std::size_t total = lines.size();
  if (total > cap || tail.skippedLines > 0) {
    std::size_t removedCount = total > keep ? total - keep : 0;
    // Lines of an oversized file that were never read are events missing too.
    std::uint64_t missing = tail.skippedLines;
    std::uint64_t eventsRemoved = 0;
    std::int64_t newestTicks = NoTicks;
    for (std::size_t i = 0; i < removedCount; ++i) {
      auto r = EventLine::parse(lines[i]);
      if (r && r->kind == RecordKind::Dropped) {
        missing += r->count;  // dropped earlier and already counted then
      } else {
        ++missing;
        ++eventsRemoved;
      }
      if (r) newestTicks = std::max(newestTicks, r->ticks);
    }
    AnalyticsRecord marker;
    marker.kind = RecordKind::Dropped;
    marker.ticks = newestTicks == NoTicks ? 0 : newestTicks;
    marker.count = missing;
    text = EventLine::format(marker);
    text += '\n';
    for (std::size_t i = removedCount; i < total; ++i) {
      text.append(lines[i]);
      text += '\n';
    }
    if (!replaceDurably(path_, text, error)) return false;
    dropped_.fetch_add(eventsRemoved + tail.skippedLines, std::memory_order_relaxed);
    fileLines_ = total - removedCount + 1;
    trimPending_ = false;
    return true;
  }
  // The count was high only by estimate; nothing needs to go.
  if (!appendToFile(needsNewline_ ? "\n" + body : body, error)) return false;
  fileLines_ = total;
  return true;
}

void AnalyticsClient::writerLoop() {
  auto interval =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(settings_.writeIntervalSeconds));
  std::size_t batch = std::max<std::size_t>(settings_.writeBatchSize, 1);
  bool lastFailed = false;
  std::unique_lock lock(queueMutex_);
  while (!stopping_) {
    // After a failed write, wait out the interval even with a full queue: no busy retrying.
    wake_.wait_for(lock, interval, [&] { return stopping_ || (!lastFailed && queue_.size() >= batch); });
    if (stopping_) break;
    lock.unlock();
    lastFailed = !writePending();
    lock.lock();
  }
}

void AnalyticsClient::stopWriter() {
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void AnalyticsClient::logNow(LogLevel level, const std::string& text) const {
  if (settings_.log) settings_.log(level, text);
}

void AnalyticsClient::deferLog(LogLevel level, std::string text) {
  std::lock_guard lock(logMutex_);
  deferredLogs_.emplace_back(level, std::move(text));
  hasDeferredLogs_.store(true, std::memory_order_release);
}

void AnalyticsClient::deliverLogs() {
  if (!hasDeferredLogs_.load(std::memory_order_acquire)) return;
  std::vector<std::pair<LogLevel, std::string>> messages;
  {
    std::lock_guard lock(logMutex_);
    messages.swap(deferredLogs_);
    hasDeferredLogs_.store(false, std::memory_order_release);
  }
  for (const auto& [level, text] : messages) logNow(level, text);
}

}  // namespace analyticsservice
