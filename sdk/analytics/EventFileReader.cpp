#include "sdk/analytics/EventFileReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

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
      }
    }
  } catch (...) {
    // Only memory exhaustion can get here; what was parsed so far stands.
    out.readable = false;
  }
  return out;
}

EventFileContents EventFileReader::read(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    EventFileContents none;
    none.readable = !ec;
    return none;
  }
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      EventFileContents bad;
      bad.readable = false;
      return bad;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      EventFileContents bad;
      bad.readable = false;
      return bad;
    }
    return parse(bytes);
  } catch (...) {
    EventFileContents bad;
    bad.readable = false;
    return bad;
  }
}

std::uint64_t EventFileReader::lastSequence(const EventFileContents& contents) {
  std::uint64_t last = 0;
  for (const auto& r : contents.records) last = std::max(last, r.seq);
  return last;
}

}  // namespace analyticsservice
