/*
 * Checks how a file of JSON event lines becomes records. Some tests feed text straight to parse;
 * the others write a file into a TempFolder and go through read, with or without a byte cap. A
 * line that is read becomes a record, adds to badLines, or is ignored if blank, while lines left
 * out by a cap are counted as skipped. Damaged, missing or non-regular input has to come back as a
 * result, not as an exception.
 */
#include "sdk/analytics/EventFileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "TempFolder.h"
#include "sdk/analytics/EventLine.h"

namespace {
using namespace analyticsservice;

// good1 has a larger seq than good2 and marker has none, so in the first test the last seq in the
// text is not the highest.
const std::string good1 = R"({"seq":7,"ticks":1,"kind":"design","name":"a","value":null})";
const std::string good2 = R"({"seq":3,"ticks":2,"kind":"progression","status":"start","name":"Level 1"})";
const std::string marker = R"({"ticks":2,"kind":"dropped","count":4})";

TEST(EventFileReader, KeepsGoodLinesInOrderAndCountsBadOnes) {
  // Seven lines: good1, garbage, an empty one, the marker ending in \r\n, a lone \r, a cut-off
  // object, and good2 without a newline. That gives three records and two bad lines.
  std::string bytes = good1 + "\n" + "garbage\n" + "\n" + marker + "\r\n" + "\r\n" + "{\"seq\":\n" + good2;
  EventFileContents c = EventFileReader::parse(bytes);
  ASSERT_EQ(c.records.size(), 3u);
  EXPECT_EQ(c.records[0].seq, 7u);
  EXPECT_EQ(c.records[1].kind, RecordKind::Dropped);
  EXPECT_EQ(c.records[1].count, 4u);
  EXPECT_EQ(c.records[2].name, "Level 1");
  EXPECT_EQ(c.badLines, 2u) << "blank lines are not bad";
  EXPECT_TRUE(c.missingFinalNewline);
  EXPECT_EQ(EventFileReader::lastSequence(c), 7u) << "the largest, not the last";

  EXPECT_FALSE(EventFileReader::parse(good1 + "\n").missingFinalNewline);
}

TEST(EventFileReader, MissingFileIsEmptyAndReadable) {
  sdktest::TempFolder dir;
  EventFileContents c = EventFileReader::read(dir / "nothing.jsonl");
  EXPECT_TRUE(c.readable);
  EXPECT_TRUE(c.records.empty());
  EXPECT_EQ(c.badLines, 0u);
}

TEST(EventFileReader, ReadsAFileFromDisk) {
  sdktest::TempFolder dir;
  sdktest::writeFile(dir / "e.jsonl", good1 + "\n" + good2 + "\nxx\n");
  EventFileContents c = EventFileReader::read(dir / "e.jsonl");
  EXPECT_TRUE(c.readable);
  EXPECT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.badLines, 1u);
}

TEST(EventFileReader, SurvivesArbitraryBytes) {
  // The fixed seed yields the same 3000 inputs on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  // The zero byte is built with a length because a plain "\0" literal would convert to an empty
  // string.
  const std::string pieces[] = {good1, good2, marker, "{", "}",        "[", "\"",   "\\u",  "\\ud800",
                                "\n",  "\r",  ":",    ",", "1e999999", "-", "null", "\xFF", std::string(1, '\0')};
  std::size_t records = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    int parts = static_cast<int>(rng() % 40);
    for (int i = 0; i < parts; ++i) {
      if (rng() % 3 == 0) {
        bytes += static_cast<char>(rng() % 256);
      } else {
        bytes += pieces[rng() % std::size(pieces)];
      }
    }
    // Flip a few bytes of otherwise good lines too: the damage real files get.
    if (!bytes.empty() && rng() % 2 == 0) bytes[rng() % bytes.size()] = static_cast<char>(rng() % 256);
    EventFileContents c;
    ASSERT_NO_THROW(c = EventFileReader::parse(bytes));
    // n newlines split the bytes into n + 1 lines. Blank ones are counted nowhere, so the sum may
    // stay below this number but not exceed it.
    std::size_t lines = 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    EXPECT_LE(c.records.size() + c.badLines, lines);
    records += c.records.size();
  }
  EXPECT_GT(records, 0u) << "the generator should produce some good lines too";
}

TEST(EventFileReader, SurvivesPathologicalLines) {
  // 200000 open brackets would exhaust the stack of a parser that recurses per level. The other
  // lines overflow their numbers: ticks of 5000 digits, a seq of ten times the largest unsigned
  // 64-bit value, and 1e400, beyond the double maximum of about 1.8e308.
  std::string deep(200000, '[');
  std::string wideNumber = R"({"seq":1,"ticks":)" + std::string(5000, '9') + R"(,"kind":"dropped","count":1})";
  std::string hugeSeq = R"({"seq":184467440737095516150,"ticks":1,"kind":"design","name":"a","value":1})";
  std::string hugeValue = R"({"seq":1,"ticks":1,"kind":"design","name":"a","value":1e400})";
  EventFileContents c;
  ASSERT_NO_THROW(c = EventFileReader::parse(deep + "\n" + wideNumber + "\n" + hugeSeq + "\n" + hugeValue + "\n"));
  EXPECT_EQ(c.records.size(), 0u);
  EXPECT_EQ(c.badLines, 4u);
}

TEST(EventFileReader, ReadsOnlyTheNewestPartOfALargeFileFromTheStartOfALine) {
  sdktest::TempFolder dir;
  auto line = [](int seq) { return R"({"seq":)" + std::to_string(seq) + R"(,"ticks":1,"kind":"design","name":"e","value":null})"; };
  std::string bytes;
  for (int i = 10; i <= 99; ++i) bytes += line(i) + "\n";  // 90 lines of one length
  const std::size_t lineBytes = line(50).size() + 1;
  sdktest::writeFile(dir / "e.jsonl", bytes);
  struct Case {
    const char* name;
    std::size_t cap;
    std::uint64_t skipped;
    std::uint64_t firstSeq;
  };
  const std::size_t whole = bytes.size();
  const Case cases[] = {
      {"the whole file fits", whole, 0, 10},
      {"a cap at a line boundary", 5 * lineBytes, 85, 95},
      {"a cap one byte short of it", 5 * lineBytes - 1, 86, 96},
      {"a cap one byte over it", 5 * lineBytes + 1, 85, 95},
      {"a cap smaller than one line", 10, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventFileContents got = EventFileReader::read(dir / "e.jsonl", c.cap);
    EXPECT_TRUE(got.readable);
    EXPECT_EQ(got.badLines, 0u) << "a line cut by the cap is no damage";
    EXPECT_EQ(got.skippedLines, c.skipped);
    EXPECT_EQ(got.skippedLines + got.records.size(), 90u) << "every line is read or counted";
    if (c.firstSeq) {
      ASSERT_FALSE(got.records.empty());
      EXPECT_EQ(got.records.front().seq, c.firstSeq);
      EXPECT_EQ(got.records.back().seq, 99u);
    } else {
      EXPECT_TRUE(got.records.empty());
    }
  }
}

// Each would block or grow without end if it were read like a file.
TEST(EventFileReader, WhatIsNotARegularFileIsUnreadableAtOnce) {
  sdktest::TempFolder dir;
  // Nobody opens the write end, so a plain blocking open for reading would wait here forever.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  for (const std::filesystem::path& p : {dir / "fifo", dir / "folder", std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(p.string());
    EventFileContents c = EventFileReader::read(p);
    EXPECT_FALSE(c.readable);
    EXPECT_EQ(EventFileReader::readTail(p, 100).error, "not a regular file");
  }
}

}  // namespace
