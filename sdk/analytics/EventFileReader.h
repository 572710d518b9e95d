#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsRecord.h"

namespace analyticsservice {

/// What an event file holds: the well-formed records in file order, and how many lines were not.
struct EventFileContents {
  std::vector<AnalyticsRecord> records;
  /// Non-empty lines that are not a well-formed record; they are skipped.
  std::size_t badLines = 0;
  /// Those lines as they were (a trailing CR taken off), in file order, so they can be kept aside.
  std::vector<std::string> damagedLines;
  /// False when the file exists but could not be read (its content is then unknown).
  bool readable = true;
  /// Whether the bytes ended in the middle of a line (a write cut short, or a foreign file).
  bool missingFinalNewline = false;
  /// Lines at the start of a file too large to read whole that were left unread.
  std::uint64_t skippedLines = 0;
};

/// The newest part of a file: at most a cap of bytes, starting at a line.
struct FileTail {
  std::string bytes;
  /// Lines before the part that was read (a line cut by the cap counts among them).
  std::uint64_t skippedLines = 0;
  /// False when the file exists but cannot be read, or is not a regular file.
  bool readable = true;
  /// Why it cannot be read.
  std::string error;
};

/// Reads event files back into records. Never throws and never crashes, whatever the bytes.
class EventFileReader {
 public:
  /// Splits bytes into lines and parses each; empty lines (and a lone CR) are not counted as bad.
  static EventFileContents parse(std::string_view bytes);
  /// Bytes of a file read back at most; an older part of a larger file is only counted.
  static constexpr std::size_t DefaultMaxBytes = std::size_t{4} << 20;
  /// Reads and parses the newest maxBytes of a file; a missing file is empty and readable.
  static EventFileContents read(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxBytes);
  /// The newest maxBytes of a regular file, from the start of a line; never blocks on a FIFO and
  /// never reads a device. A missing file is empty and readable.
  static FileTail readTail(const std::filesystem::path& path, std::size_t maxBytes);
  /// The largest sequence number among the records, 0 when there is none.
  static std::uint64_t lastSequence(const EventFileContents& contents);
};

}  // namespace analyticsservice
