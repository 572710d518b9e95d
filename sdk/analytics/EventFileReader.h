#pragma once
#include <cstddef>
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
  /// False when the file exists but could not be read (its content is then unknown).
  bool readable = true;
  /// Whether the bytes ended in the middle of a line (a write cut short, or a foreign file).
  bool missingFinalNewline = false;
};

/// Reads event files back into records. Never throws and never crashes, whatever the bytes.
class EventFileReader {
 public:
  /// Splits bytes into lines and parses each; empty lines (and a lone CR) are not counted as bad.
  static EventFileContents parse(std::string_view bytes);
  /// Reads and parses a whole file; a missing file is empty and readable.
  static EventFileContents read(const std::filesystem::path& path);
  /// The largest sequence number among the records, 0 when there is none.
  static std::uint64_t lastSequence(const EventFileContents& contents);
};

}  // namespace analyticsservice
