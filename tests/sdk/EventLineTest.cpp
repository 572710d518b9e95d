/*
 * Pins the text form of an analytics record in both directions. The helpers build one record per
 * kind; the tests compare format's output with literal lines, send records through format and
 * parse and expect them back equal, and hand parse malformed lines it must refuse. The writer is
 * lenient and the reader strict: format turns broken UTF-8 and non-finite numbers into something
 * parse accepts, while parse returns nothing for a line with one wrong field.
 */
#include "sdk/analytics/EventLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
using namespace analyticsservice;

AnalyticsRecord progression(std::uint64_t seq, std::int64_t ticks, ProgressionStatus s, std::string name) {
  AnalyticsRecord r;
  r.kind = RecordKind::Progression;
  r.seq = seq;
  r.ticks = ticks;
  r.status = s;
  r.name = std::move(name);
  return r;
}

AnalyticsRecord design(std::uint64_t seq, std::int64_t ticks, std::string name, std::optional<double> value) {
  AnalyticsRecord r;
  r.kind = RecordKind::Design;
  r.seq = seq;
  r.ticks = ticks;
  r.name = std::move(name);
  r.value = value;
  return r;
}

// ticks, currency and the item fields are fixed, which is why the expected resource lines all hold
// "ticks":5.
AnalyticsRecord resource(std::uint64_t seq, FlowType flow, double amount) {
  AnalyticsRecord r;
  r.kind = RecordKind::Resource;
  r.seq = seq;
  r.ticks = 5;
  r.flow = flow;
  r.currency = "Coins";
  r.amount = amount;
  r.itemType = "Reward";
  r.itemId = "Level";
  return r;
}

// seq keeps its default, since a dropped line is written without one; the round trip relies on
// parse leaving it at the same default.
AnalyticsRecord dropped(std::uint64_t count, std::int64_t ticks) {
  AnalyticsRecord r;
  r.kind = RecordKind::Dropped;
  r.ticks = ticks;
  r.count = count;
  return r;
}

TEST(EventLine, WritesEachKindInItsExactShape) {
  // Whole strings are compared, so key order and spacing count too. The status cast from 9 comes
  // out as "undefined". A design value is null both when absent and when NaN, so the two can't be
  // told apart in the file.
  const std::pair<AnalyticsRecord, std::string> cases[] = {
      {progression(1, 638000000000000000, ProgressionStatus::Start, "Level 7"),
       R"({"seq":1,"ticks":638000000000000000,"kind":"progression","status":"start","name":"Level 7"})"},
      {progression(2, 9, ProgressionStatus::Complete, "Level 7"),
       R"({"seq":2,"ticks":9,"kind":"progression","status":"complete","name":"Level 7"})"},
      {progression(3, 9, ProgressionStatus::Fail, "Level 0"),
       R"({"seq":3,"ticks":9,"kind":"progression","status":"fail","name":"Level 0"})"},
      {progression(4, 9, static_cast<ProgressionStatus>(9), "Level 1"),
       R"({"seq":4,"ticks":9,"kind":"progression","status":"undefined","name":"Level 1"})"},
      {design(5, -20, "GameLaunched", std::nullopt), R"({"seq":5,"ticks":-20,"kind":"design","name":"GameLaunched","value":null})"},
      {design(6, 9, "Levels:7:Started", 12.5), R"({"seq":6,"ticks":9,"kind":"design","name":"Levels:7:Started","value":12.5})"},
      // A float value is written as the float the game passed, not its double widening.
      {design(7, 9, "Session:0:Played", static_cast<double>(0.1f)),
       R"({"seq":7,"ticks":9,"kind":"design","name":"Session:0:Played","value":0.1})"},
      {design(8, 9, "Rewarded:Revive:Triggered", 3.0),
       R"({"seq":8,"ticks":9,"kind":"design","name":"Rewarded:Revive:Triggered","value":3})"},
      {design(9, 9, "x", std::numeric_limits<double>::quiet_NaN()), R"({"seq":9,"ticks":9,"kind":"design","name":"x","value":null})"},
      {resource(10, FlowType::Source, 7),
       R"({"seq":10,"ticks":5,"kind":"resource","flow":"source","currency":"Coins","amount":7,"itemType":"Reward","itemId":"Level"})"},
      {resource(11, FlowType::Sink, 250),
       R"({"seq":11,"ticks":5,"kind":"resource","flow":"sink","currency":"Coins","amount":250,"itemType":"Reward","itemId":"Level"})"},
      {resource(12, FlowType::Undefined, -1.5),
       R"({"seq":12,"ticks":5,"kind":"resource","flow":"undefined","currency":"Coins","amount":-1.5,"itemType":"Reward","itemId":"Level"})"},
      {dropped(12, 77), R"({"ticks":77,"kind":"dropped","count":12})"},
  };
  for (const auto& [record, line] : cases) EXPECT_EQ(EventLine::format(record), line);
}

TEST(EventLine, ReadsBackWhatItWrites) {
  // The name mixes characters JSON must escape with two-byte and four-byte UTF-8, and ticks is the
  // lowest signed 64-bit value.
  AnalyticsRecord tricky =
      design(42, std::numeric_limits<std::int64_t>::min(), "quote\" back\\slash\nnew line \xC3\xA9 \xF0\x9F\x8E\xAE", -0.25);
  // 1e300 is far outside the float range, so it can't be written as a float the way 0.1f is above.
  AnalyticsRecord wide = design(43, std::numeric_limits<std::int64_t>::max(), "", 1e300);
  // Zero counts, negative ticks and empty names are valid and must survive.
  const AnalyticsRecord records[] = {
      progression(1, 638000000000000000, ProgressionStatus::Start, "Level 7"),
      progression(2, 0, ProgressionStatus::Undefined, ""),
      design(3, 1, "GameLaunched", std::nullopt),
      design(4, 1, "v", 123456.78125),
      tricky,
      wide,
      resource(5, FlowType::Sink, 3.5),
      dropped(9, 3),
      dropped(0, -3),
  };
  for (const auto& r : records) {
    std::string line = EventLine::format(r);
    SCOPED_TRACE(line);
    // The newline inside tricky's name has to leave as an escape, because the file reader takes a
    // raw one as the end of a line.
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one event, one line";
    auto back = EventLine::parse(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
  }
}

TEST(EventLine, BrokenTextAndNonFiniteNumbersStillGiveAReadableLine) {
  AnalyticsRecord r = resource(1, FlowType::Source, std::numeric_limits<double>::infinity());
  // parse refuses a raw \xFF byte, as the last line of the next test shows, so format must replace
  // it: each of the two bytes becomes U+FFFD, which is EF BF BD in UTF-8.
  r.currency = "Co\xFF\xFEins";  // not UTF-8
  std::string line = EventLine::format(r);
  auto back = EventLine::parse(line);
  ASSERT_TRUE(back.has_value()) << line;
  EXPECT_EQ(back->currency, "Co\xEF\xBF\xBD\xEF\xBF\xBDins");
  // Infinity doesn't survive: the amount reads back as NaN, and since NaN is unequal to itself the
  // check needs isnan.
  EXPECT_TRUE(std::isnan(back->amount));
  EXPECT_EQ(back->itemId, "Level");
}

TEST(EventLine, RejectsLinesThatAreNotWellFormedRecords) {
  // From the sixth line on, each is a valid record spoiled in one place. A seq must be a positive
  // integer, so 0 fails; ticks of 9223372036854775808 is 2^63, one past the signed maximum;
  // "designer" shows that kinds match whole; and a design line needs its value key, though null is
  // allowed there.
  const char* lines[] = {
      "",
      "not json",
      "[1,2,3]",
      "42",
      "{}",
      R"({"seq":1,"ticks":1,"kind":"design","name":"a","value":1} trailing)",
      R"({"seq":1,"ticks":1,"kind":"design","name":"a","value":1)",
      R"({"ticks":1,"kind":"design","name":"a","value":1})",
      R"({"seq":0,"ticks":1,"kind":"design","name":"a","value":1})",
      R"({"seq":-1,"ticks":1,"kind":"design","name":"a","value":1})",
      R"({"seq":"1","ticks":1,"kind":"design","name":"a","value":1})",
      R"({"seq":1.5,"ticks":1,"kind":"design","name":"a","value":1})",
      R"({"seq":1,"ticks":1.5,"kind":"design","name":"a","value":1})",
      R"({"seq":1,"ticks":9223372036854775808,"kind":"design","name":"a","value":1})",
      R"({"seq":1,"kind":"design","name":"a","value":1})",
      R"({"seq":1,"ticks":1,"kind":"designer","name":"a","value":1})",
      R"({"seq":1,"ticks":1,"kind":"design","name":"a"})",
      R"({"seq":1,"ticks":1,"kind":"design","name":"a","value":"1"})",
      R"({"seq":1,"ticks":1,"kind":"design","name":7,"value":1})",
      R"({"seq":1,"ticks":1,"kind":"progression","status":"begin","name":"Level 1"})",
      R"({"seq":1,"ticks":1,"kind":"progression","status":1,"name":"Level 1"})",
      R"({"seq":1,"ticks":1,"kind":"resource","flow":"source","currency":"c","amount":1,"itemType":"t"})",
      R"({"seq":1,"ticks":1,"kind":"resource","flow":"in","currency":"c","amount":1,"itemType":"t","itemId":"i"})",
      R"({"seq":1,"ticks":1,"kind":"resource","flow":"source","currency":"c","amount":"1","itemType":"t","itemId":"i"})",
      R"({"ticks":1,"kind":"dropped"})",
      R"({"ticks":1,"kind":"dropped","count":-4})",
      "{\"seq\":1,\"ticks\":1,\"kind\":\"design\",\"name\":\"\xFF\",\"value\":1}",
  };
  for (const char* line : lines) {
    EXPECT_FALSE(EventLine::parse(line).has_value()) << line;
  }
}

}  // namespace
