#include "sdk/analytics/EventFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "sdk/analytics/EventLine.h"

namespace analyticsservice {

EventFileContents EventFileReader::parse(std::string_view bytes) {
  EventFileContents out;
  try {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      std::size_t end = bytes.find('\n', pos);
      if (end == std::string_view::npos) {
        end = bytes.size();
        out.missingFinalNewline = true;
      }
      std::string_view line = bytes.substr(pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty()) continue;
      if (auto record = EventLine::parse(line)) {
        out.records.push_back(std::move(*record));
      } else {
        ++out.badLines;
        out.damagedLines.emplace_back(line);
      }
    }
  } catch (...) {
    // Only memory exhaustion can get here; what was parsed so far stands.
    out.readable = false;
  }
  return out;
}

EventFileContents EventFileReader::read(const std::filesystem::path& path, std::size_t maxBytes) {
  FileTail tail = readTail(path, maxBytes);
  if (!tail.readable) {
    EventFileContents bad;
    bad.readable = false;
    return bad;
  }
  EventFileContents out = parse(tail.bytes);
  out.skippedLines = tail.skippedLines;
  return out;
}

FileTail EventFileReader::readTail(const std::filesystem::path& path, std::size_t maxBytes) {
  FileTail out;
  auto fail = [&](std::string why) {
    out.bytes.clear();
    out.readable = false;
    out.error = std::move(why);
    return out;
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return out;
    return fail(std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  // One byte before the part is read as well: it tells whether the part starts at a line.
  std::uint64_t start = size > maxBytes ? size - maxBytes - 1 : 0;
  try {
    // The older part is only counted, a buffer at a time, so a huge file costs no memory.
    std::vector<char> buffer(64 * 1024);
    std::uint64_t at = 0;
    while (at < start) {
      ssize_t n = ::pread(fd, buffer.data(), std::min<std::uint64_t>(buffer.size(), start - at), static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      out.skippedLines += static_cast<std::uint64_t>(std::count(buffer.data(), buffer.data() + n, '\n'));
      at += static_cast<std::uint64_t>(n);
    }
    out.bytes.resize(static_cast<std::size_t>(size - start));
    std::size_t got = 0;
    while (got < out.bytes.size()) {
      ssize_t n = ::pread(fd, out.bytes.data() + got, out.bytes.size() - got, static_cast<off_t>(start + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        return fail(why);
      }
      if (n == 0) break;  // the file shrank meanwhile; what was read stands
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.bytes.resize(got);
    if (start > 0) {
      // Up to the first line break (the byte before the part included) ends a line that began
      // before the part; read from its middle it would look damaged.
      std::size_t cut = out.bytes.find('\n');
      if (!out.bytes.empty()) ++out.skippedLines;
      out.bytes.erase(0, cut == std::string::npos ? out.bytes.size() : cut + 1);
    }
  } catch (...) {
    ::close(fd);
    return fail("out of memory");
  }
  return out;
}

std::uint64_t EventFileReader::lastSequence(const EventFileContents& contents) {
  std::uint64_t last = 0;
  for (const auto& r : contents.records) last = std::max(last, r.seq);
  return last;
}

}  // namespace analyticsservice
