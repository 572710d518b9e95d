#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace analyticsservice {

/// Progression status in the service's own numbering.
enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// Direction of a resource flow in the service's own numbering.
enum class FlowType : int { Undefined = 0, Source = 1, Sink = 2 };

/// What one line of the event file holds.
enum class RecordKind { Progression, Design, Resource, Dropped };

/// One event as queued and as written: one JSON line of the event file. Fields that do not belong
/// to the record's kind stay at their defaults.
struct AnalyticsRecord {
  RecordKind kind = RecordKind::Design;
  /// Position in the installation's event stream, from 1; gaps mean dropped events. 0 on a
  /// Dropped record, which is not an event.
  std::uint64_t seq = 0;
  /// Local time in 100-nanosecond ticks since 0001-01-01; for Dropped, the newest dropped event's.
  std::int64_t ticks = 0;

  ProgressionStatus status = ProgressionStatus::Undefined;  // Progression
  std::string name;                                         // Progression name, Design name
  std::optional<double> value;                              // Design

  FlowType flow = FlowType::Undefined;  // Resource
  std::string currency;
  double amount = 0;
  std::string itemType;
  std::string itemId;

  /// Dropped: how many events are missing at this point of the file.
  std::uint64_t count = 0;

  bool operator==(const AnalyticsRecord&) const = default;
};

}  // namespace analyticsservice
