#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/AnalyticsRecord.h"

namespace analyticsservice {

/// Turns records into single JSON lines of the event file and back.
///
/// Shapes, keys in this order:
///   {"seq":1,"ticks":T,"kind":"progression","status":"start","name":"Level 7"}
///   {"seq":2,"ticks":T,"kind":"design","name":"Levels:7:Started","value":12.5}  (value null: none)
///   {"seq":3,"ticks":T,"kind":"resource","flow":"source","currency":"Coins","amount":7,
///    "itemType":"Reward","itemId":"Level"}
///   {"ticks":T,"kind":"dropped","count":12}
/// Numbers that came from 32-bit floats are written in their shortest float form (0.1, not
/// 0.10000000149011612). JSON has no NaN or infinity: such a value is written as null (a design
/// event then reads back without value, a resource amount as NaN). Values read back at float
/// precision, since that is what was reported. Texts that
/// are not valid UTF-8 get U+FFFD in place of the bad bytes.
class EventLine {
 public:
  /// The record as one JSON line, without the line break.
  static std::string format(const AnalyticsRecord& record);
  /// The record a line holds; nothing when the line is not a well-formed record. Never throws.
  static std::optional<AnalyticsRecord> parse(std::string_view line);
};

}  // namespace analyticsservice
