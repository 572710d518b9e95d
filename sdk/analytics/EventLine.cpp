/*
 * Turns a record into one JSON line and back, keeping no state between calls. EventLine::format
 * builds the text piece by piece in a fixed key order and uses the JSON library only to quote
 * strings; EventLine::parse lets the library read the line, then fromJson checks it field by field
 * and gives up at the first one that does not fit. Both directions must use the same keys, kinds
 * and enum words: one known only to the writer makes EventFileReader count the line as damaged.
 */
#include "sdk/analytics/EventLine.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace analyticsservice {
namespace {
using nlohmann::json;

// A value outside the enum is written as "undefined", which statusFrom accepts, so the line stays
// readable.
const char* statusText(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    default: return "undefined";
  }
}

const char* flowText(FlowType f) {
  switch (f) {
    case FlowType::Source: return "source";
    case FlowType::Sink: return "sink";
    default: return "undefined";
  }
}

// Stricter than statusText: an unknown word gives nullopt and costs the whole line instead of
// turning into Undefined.
std::optional<ProgressionStatus> statusFrom(const std::string& s) {
  if (s == "undefined") return ProgressionStatus::Undefined;
  if (s == "start") return ProgressionStatus::Start;
  if (s == "complete") return ProgressionStatus::Complete;
  if (s == "fail") return ProgressionStatus::Fail;
  return std::nullopt;
}

std::optional<FlowType> flowFrom(const std::string& s) {
  if (s == "undefined") return FlowType::Undefined;
  if (s == "source") return FlowType::Source;
  if (s == "sink") return FlowType::Sink;
  return std::nullopt;
}

// The dump supplies the quotes and escapes line breaks, so a name containing one still fits on a
// single line. Invalid UTF-8 becomes the replacement character and does not read back as it was.
void appendText(std::string& out, const std::string& text) {
  // The service takes any text from the game; a stray byte must not cost the whole line.
  out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // Values arrive as 32-bit floats; their shortest float form is what the game meant.
  if (std::fabs(v) <= FLT_MAX && static_cast<double>(static_cast<float>(v)) == v) {
    // 0.1f held as a double is 0.10000000149011612; narrowed again it prints as 0.1. The range
    // test comes first because converting a double beyond float range is undefined.
    fmt::format_to(std::back_inserter(out), "{}", static_cast<float>(v));
  } else {
    fmt::format_to(std::back_inserter(out), "{}", v);
  }
}

// Leaves the object open for the caller's fields; format adds the closing brace. Seq 7 and ticks
// 100 give {"seq":7,"ticks":100,"kind":"design" for a design event.
void appendHead(std::string& out, const AnalyticsRecord& r, const char* kind) {
  fmt::format_to(std::back_inserter(out), R"({{"seq":{},"ticks":{},"kind":"{}")", r.seq, r.ticks, kind);
}

// Every value the service takes is a 32-bit float, written in its shortest form; reading it back
// at float precision gives the very float that was reported (0.1 reads as 0.1f, not 0.1).
double asReported(double v) { return std::fabs(v) <= FLT_MAX ? static_cast<double>(static_cast<float>(v)) : v; }

// Null means the key is absent, while a JSON null yields a valid pointer. The pointer aims into o
// and must not outlive it.
const json* member(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

bool readString(const json& o, const char* key, std::string& out) {
  const json* v = member(o, key);
  if (!v || !v->is_string()) return false;
  out = v->get<std::string>();
  return true;
}

// The library marks non-negative integers as unsigned, so -1, 7.0 and integers too large for 64
// bits are refused.
bool readUnsigned(const json& o, const char* key, std::uint64_t& out) {
  const json* v = member(o, key);
  if (!v || !v->is_number_unsigned()) return false;
  out = v->get<std::uint64_t>();
  return true;
}

bool readTicks(const json& o, std::int64_t& out) {
  const json* v = member(o, "ticks");
  if (!v) return false;
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    // Without this check 9223372036854775808 would wrap to a negative tick count.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  // Only negative integers get past this point; fractions are refused.
  if (!v->is_number_integer()) return false;
  out = v->get<std::int64_t>();
  return true;
}

// A non-finite amount was written as null; it reads back as NaN rather than spoiling the line.
bool readAmount(const json& o, double& out) {
  const json* v = member(o, "amount");
  if (!v) return false;
  if (v->is_null()) {
    // A record holding NaN no longer equals itself under operator==.
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (!v->is_number()) return false;
  out = asReported(v->get<double>());
  return true;
}

std::optional<AnalyticsRecord> fromJson(const json& o) {
  if (!o.is_object()) return std::nullopt;
  std::string kind;
  if (!readString(o, "kind", kind)) return std::nullopt;
  AnalyticsRecord r;
  if (!readTicks(o, r.ticks)) return std::nullopt;
  // Handled before the seq check because a dropped line carries no seq; r.seq stays 0.
  if (kind == "dropped") {
    r.kind = RecordKind::Dropped;
    if (!readUnsigned(o, "count", r.count)) return std::nullopt;
    return r;
  }
  if (!readUnsigned(o, "seq", r.seq) || r.seq == 0) return std::nullopt;
  if (kind == "progression") {
    r.kind = RecordKind::Progression;
    std::string status;
    if (!readString(o, "status", status) || !readString(o, "name", r.name)) return std::nullopt;
    auto s = statusFrom(status);
    if (!s) return std::nullopt;
    r.status = *s;
    return r;
  }
  if (kind == "design") {
    r.kind = RecordKind::Design;
    if (!readString(o, "name", r.name)) return std::nullopt;
    const json* v = member(o, "value");
    // The key must be there even for an event without value, which is written as null. A
    // non-finite value is also written as null and so reads back as no value.
    if (!v) return std::nullopt;
    if (v->is_number()) {
      r.value = asReported(v->get<double>());
    } else if (!v->is_null()) {
      return std::nullopt;
    }
    return r;
  }
  if (kind == "resource") {
    r.kind = RecordKind::Resource;
    std::string flow;
    if (!readString(o, "flow", flow) || !readString(o, "currency", r.currency) || !readAmount(o, r.amount) ||
        !readString(o, "itemType", r.itemType) || !readString(o, "itemId", r.itemId)) {
      return std::nullopt;
    }
    auto f = flowFrom(flow);
    if (!f) return std::nullopt;
    r.flow = *f;
    return r;
  }
  return std::nullopt;
}
}  // namespace

std::string EventLine::format(const AnalyticsRecord& r) {
  std::string out;
  out.reserve(96 + r.name.size() + r.currency.size() + r.itemType.size() + r.itemId.size());
  switch (r.kind) {
    case RecordKind::Progression:
      appendHead(out, r, "progression");
      fmt::format_to(std::back_inserter(out), R"(,"status":"{}","name":)", statusText(r.status));
      appendText(out, r.name);
      break;
    case RecordKind::Design:
      appendHead(out, r, "design");
      out += R"(,"name":)";
      appendText(out, r.name);
      out += R"(,"value":)";
      if (r.value) {
        appendNumber(out, *r.value);
      } else {
        out += "null";
      }
      break;
    case RecordKind::Resource:
      appendHead(out, r, "resource");
      fmt::format_to(std::back_inserter(out), R"(,"flow":"{}","currency":)", flowText(r.flow));
      appendText(out, r.currency);
      out += R"(,"amount":)";
      appendNumber(out, r.amount);
      out += R"(,"itemType":)";
      appendText(out, r.itemType);
      out += R"(,"itemId":)";
      appendText(out, r.itemId);
      break;
    case RecordKind::Dropped:
      // Does without appendHead, which would write a seq. Ticks 100 and count 3 give
      // {"ticks":100,"kind":"dropped","count":3}.
      fmt::format_to(std::back_inserter(out), R"({{"ticks":{},"kind":"dropped","count":{})", r.ticks, r.count);
      break;
  }
  out += '}';
  return out;
}

std::optional<AnalyticsRecord> EventLine::parse(std::string_view line) {
  try {
    // With exceptions off, a syntax error, including extra text after the object, comes back as a
    // discarded value; the catch remains for failures such as running out of memory.
    json o = json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
    if (o.is_discarded()) return std::nullopt;
    return fromJson(o);
  } catch (...) {
    // The reader runs on arbitrary bytes (damaged files, a fuzzer); nothing may escape.
    return std::nullopt;
  }
}

}  // namespace analyticsservice
