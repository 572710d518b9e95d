/*
 * Tests a client that queues analytics events in memory and appends them to a file, one JSON line
 * per event. A test reports events, calls flush or lets the client be destroyed, and then reads
 * the file back through EventFileReader or as raw text. Restarts are played by opening a second
 * client on the same folder, which has to carry on the numbering. Other tests cover full queues
 * and files, damaged or oversized files, failing writes and the background writer. When events are
 * dropped, a note at the top of the file carries their count.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "sdk/analytics/EventFileReader.h"

namespace {
using namespace analyticsservice;
namespace fs = std::filesystem;

// How many lines a read capped at cap leaves out of bytes.
std::uint64_t c_skipped(std::size_t cap, const std::string& bytes) {
  // The file goes into a folder of its own, so counting here cannot disturb the one the client
  // under test is using.
  sdktest::TempFolder scratch;
  sdktest::writeFile(scratch / "f", bytes);
  return EventFileReader::read(scratch / "f", cap).skippedLines;
}

struct Logged {
  LogLevel level;
  std::string text;
};

// Each test gets its own folder, a clock that ticks by 10 per event, and no writer thread unless
// it asks for one, so what reaches the file is decided by flush() alone.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  AnalyticsClientSettings settings(std::size_t maxQueued = 2000, std::size_t maxFileLines = 10000) {
    AnalyticsClientSettings s;
    s.maxQueuedEvents = maxQueued;
    s.maxFileLines = maxFileLines;
    s.writeIntervalSeconds = 0;
    // The clock steps before it answers, so with ticks starting at 1000 the first event is stamped
    // 1010.
    s.clock = [this] { return ticks += 10; };
    s.log = [this](LogLevel level, const std::string& text) { logged.push_back({level, text}); };
    return s;
  }
  fs::path file() const { return dir / AnalyticsClient::FileName; }
  EventFileContents contents() const { return EventFileReader::read(file()); }
  // Both texts must occur in the same entry, at the given level; two entries with one text each do
  // not count.
  bool loggedContaining(LogLevel level, const std::string& a, const std::string& b = "") const {
    for (const auto& l : logged) {
      if (l.level == level && l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos) return true;
    }
    return false;
  }
  // Names count from 0 while sequence numbers start at 1, so in a new file e0 is event 1.
  static void report(AnalyticsClient& c, int n, const std::string& prefix = "e") {
    for (int i = 0; i < n; ++i) c.addDesignEvent(prefix + std::to_string(i));
  }

  sdktest::TempFolder dir;
  // The callbacks in the settings point back into this fixture, so a client must not outlive it.
  // In the tests the clients are locals of the test body and end first.
  std::int64_t ticks = 1000;
  std::vector<Logged> logged;
};

TEST_F(AnalyticsClientTest, WritesOneExactLinePerEvent) {
  AnalyticsClient client(settings());
  ASSERT_TRUE(client.initialize(dir.path()));
  client.addProgressionEvent(ProgressionStatus::Start, "Level 7");
  client.addDesignEvent("GameLaunched");
  client.addDesignEvent("Levels:7:Completed", 42.25f);
  client.addResourceEvent(FlowType::Source, "Coins", 7.0f, "Reward", "Level");
  // Zero is used as a status with no name of its own; it is written as "undefined" and the event
  // is kept.
  client.addProgressionEvent(static_cast<ProgressionStatus>(0), "Level 8");
  EXPECT_FALSE(fs::exists(file())) << "reporting itself never writes";
  ASSERT_TRUE(client.flush());

  // The comparison is made on the raw text because field order and number format matter here: 7.0
  // is written as 7, and an event reported without a value gets null. Reading the file back
  // through the reader would hide such changes.
  EXPECT_EQ(
      sdktest::readFile(file()),
      R"({"seq":1,"ticks":1010,"kind":"progression","status":"start","name":"Level 7"})"
      "\n"
      R"({"seq":2,"ticks":1020,"kind":"design","name":"GameLaunched","value":null})"
      "\n"
      R"({"seq":3,"ticks":1030,"kind":"design","name":"Levels:7:Completed","value":42.25})"
      "\n"
      R"({"seq":4,"ticks":1040,"kind":"resource","flow":"source","currency":"Coins","amount":7,"itemType":"Reward","itemId":"Level"})"
      "\n"
      R"({"seq":5,"ticks":1050,"kind":"progression","status":"undefined","name":"Level 8"})"
      "\n");
  EXPECT_EQ(client.lastSequence(), 5u);
  EXPECT_EQ(client.queuedCount(), 0u);
  EXPECT_TRUE(logged.empty());
}

TEST_F(AnalyticsClientTest, FullQueueDropsOldestAndNotesItInTheFile) {
  AnalyticsClient client(settings(/*maxQueued=*/5));
  ASSERT_TRUE(client.initialize(dir.path()));
  // Eight events into a queue of five push out e0, e1 and e2, which have the numbers 1 to 3 and
  // the ticks 1010 to 1030.
  report(client, 8);
  EXPECT_EQ(client.queuedCount(), 5u);
  EXPECT_EQ(client.droppedCount(), 3u);
  ASSERT_TRUE(client.flush());

  EventFileContents c = contents();
  EXPECT_EQ(c.badLines, 0u);
  // One note and the five events that were still queued make six lines.
  ASSERT_EQ(c.records.size(), 6u);
  EXPECT_EQ(c.records[0].kind, RecordKind::Dropped);
  EXPECT_EQ(c.records[0].count, 3u);
  EXPECT_EQ(c.records[0].ticks, 1030) << "stamped with the newest dropped event";
  for (int i = 0; i < 5; ++i) {
    // The first line after the note is event 4, named e3; dropped numbers leave a gap and are not
    // given out again.
    EXPECT_EQ(c.records[1 + i].seq, static_cast<std::uint64_t>(4 + i));
    EXPECT_EQ(c.records[1 + i].name, "e" + std::to_string(3 + i));
  }
}

TEST_F(AnalyticsClientTest, FullFileDropsOldestLinesAndKeepsCountOfThem) {
  // Trimming has to give the same account whether the limit is crossed a line at a time or by a
  // single write that is larger than the whole file may be.
  for (bool onePerFlush : {true, false}) {
    SCOPED_TRACE(onePerFlush ? "one event per write" : "one big write");
    // The folder is declared outside the inner block so that the second client finds the file left
    // by the first.
    sdktest::TempFolder folder;
    AnalyticsClientSettings s = settings(2000, /*maxFileLines=*/8);
    {
      AnalyticsClient client(s);
      ASSERT_TRUE(client.initialize(folder.path()));
      for (int i = 0; i < 20; ++i) {
        client.addDesignEvent("e" + std::to_string(i), static_cast<float>(i));
        if (onePerFlush) {
          ASSERT_TRUE(client.flush());
        }
      }
      ASSERT_TRUE(client.flush());

      EventFileContents c = EventFileReader::read(folder / AnalyticsClient::FileName);
      EXPECT_EQ(c.badLines, 0u);
      ASSERT_GE(c.records.size(), 2u);
      // The note itself counts towards the limit, so at most seven events can stand beside it.
      EXPECT_LE(c.records.size(), 8u);
      ASSERT_EQ(c.records[0].kind, RecordKind::Dropped);
      // The first record is the note and the others are events. With seven events left, the note
      // must say 13, and the events must run from number 14 to 20.
      std::uint64_t events = c.records.size() - 1;
      EXPECT_EQ(c.records[0].count + events, 20u) << "the note accounts for every missing event";
      EXPECT_EQ(client.droppedCount(), c.records[0].count);
      for (std::size_t i = 1; i < c.records.size(); ++i) {
        EXPECT_EQ(c.records[i].seq, 20 - events + i) << "the newest events stay, in order";
      }
    }
    AnalyticsClient again(s);
    ASSERT_TRUE(again.initialize(folder.path()));
    again.addDesignEvent("after");
    // The dropped lines must not lower the numbering: after 20 events the next one is 21, however
    // few are still in the file.
    EXPECT_EQ(again.lastSequence(), 21u);
  }
}

TEST_F(AnalyticsClientTest, SequenceContinuesAfterRestart) {
  {
    AnalyticsClient first(settings());
    ASSERT_TRUE(first.initialize(dir.path()));
    report(first, 3);
  }  // written by the destructor
  AnalyticsClient second(settings());
  // The existing file has not been read at this point. The event must still be numbered after the
  // three lines in it, so it ends up as 4.
  second.addDesignEvent("reported before initialise");
  ASSERT_TRUE(second.initialize(dir.path()));
  second.addDesignEvent("after");
  ASSERT_TRUE(second.flush());

  EventFileContents c = contents();
  ASSERT_EQ(c.records.size(), 5u);
  EXPECT_EQ(c.records[3].name, "reported before initialise");
  EXPECT_EQ(c.records[3].seq, 4u);
  EXPECT_EQ(c.records[4].seq, 5u);
}

TEST_F(AnalyticsClientTest, DestructorWritesWhatIsStillQueued) {
  auto client = std::make_unique<AnalyticsClient>(settings());
  ASSERT_TRUE(client->initialize(dir.path()));
  client->addResourceEvent(FlowType::Sink, "Coins", 250, "Shop", "Skin_3");
  client->addDesignEvent("Session:0:Played", 61.5f);
  EXPECT_FALSE(fs::exists(file()));
  // No flush was called, so the destructor alone has to bring both events to the file.
  client.reset();

  EventFileContents c = contents();
  ASSERT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.records[0].itemId, "Skin_3");
  EXPECT_EQ(c.records[1].value, 61.5);
}

// Only the damaged lines go aside: the good events around them stay queued for delivery.
TEST_F(AnalyticsClientTest, DamagedLinesAreSetAsideAndTheGoodEventsStay) {
  const std::string good1 = R"({"seq":40,"ticks":1,"kind":"design","name":"before","value":null})";
  const std::string good2 = R"({"seq":41,"ticks":2,"kind":"design","name":"after","value":3})";
  // The file has four lines: a good one, a foreign one ending in a carriage return and newline,
  // another good one, and one cut off in the middle with no line end.
  sdktest::writeFile(file(), good1 + "\nthis is not an event\r\n" + good2 + "\n{\"seq\":42,\"ti");
  {
    AnalyticsClient client(settings());
    ASSERT_TRUE(client.initialize(dir.path()));
    client.addDesignEvent("new");
    ASSERT_TRUE(client.flush());
  }
  fs::path aside = file();
  aside += ".bad";
  // Both damaged lines are stored with a plain newline: the carriage return is gone and the cut
  // line has been given an ending.
  EXPECT_EQ(sdktest::readFile(aside), "this is not an event\n{\"seq\":42,\"ti\n") << "the damaged lines as they were";
  EXPECT_TRUE(loggedContaining(LogLevel::Warning, file().string(), aside.string())) << "names both files";
  EXPECT_TRUE(loggedContaining(LogLevel::Warning, "2 of 4 lines", "kept the 2 good events"));
  EventFileContents c = contents();
  EXPECT_EQ(c.badLines, 0u);
  ASSERT_EQ(c.records.size(), 3u);
  EXPECT_EQ(c.records[0].name, "before");
  EXPECT_EQ(c.records[1].name, "after");
  EXPECT_EQ(c.records[1].value, 3.0);
  EXPECT_EQ(c.records[2].name, "new");
  // The highest number on a good line is 41. The 42 in the damaged line does not count, so it is
  // given to the new event.
  EXPECT_EQ(c.records[2].seq, 42u) << "numbering goes on after the good events";

  // A second damaged file must not replace the first one kept aside.
  sdktest::writeFile(file(), sdktest::readFile(file()) + "\x01\x02garbage\n");
  AnalyticsClient client(settings());
  ASSERT_TRUE(client.initialize(dir.path()));
  fs::path second = file();
  second += ".bad.1";
  EXPECT_EQ(sdktest::readFile(aside), "this is not an event\n{\"seq\":42,\"ti\n");
  // Only the newly damaged line goes into the second file. The three good events are already back
  // in the main file here, although nothing has been flushed.
  EXPECT_EQ(sdktest::readFile(second), "\x01\x02garbage\n");
  EXPECT_TRUE(loggedContaining(LogLevel::Warning, second.string()));
  EXPECT_EQ(contents().records.size(), 3u);
  // A finished rewrite must leave no temporary file behind.
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(AnalyticsClientTest, AnOversizedFileIsReadOnlyInItsNewestPartAndTrimmedAtTheNextWrite) {
  std::string bytes;
  for (int i = 1; i <= 2000; ++i)
    bytes += R"({"seq":)" + std::to_string(i) + R"(,"ticks":)" + std::to_string(i) +
             R"(,"kind":"design","name":"old","value":null})"
             "\n";
  sdktest::writeFile(file(), bytes);
  AnalyticsClientSettings s = settings();
  // The later lines are 68 bytes long, so about 60 of the 2000 fit within this cap.
  s.maxFileBytes = 4096;
  {
    AnalyticsClient client(s);
    ASSERT_TRUE(client.initialize(dir.path()));
    EXPECT_TRUE(loggedContaining(LogLevel::Warning, file().string(), "read only its newest part"));
    client.addDesignEvent("new");
    EXPECT_EQ(client.lastSequence(), 2001u) << "numbering goes on after the newest line read";
    ASSERT_TRUE(client.flush());
    // The expected number comes from the reader, run on the same bytes with the same cap, so the
    // test does not depend on exactly where the cut falls.
    EXPECT_EQ(client.droppedCount(), c_skipped(s.maxFileBytes, bytes));
  }
  EXPECT_FALSE(fs::exists(file().string() + ".bad")) << "a large file is not a damaged one";
  EXPECT_LE(fs::file_size(file()), s.maxFileBytes + 200) << "the file is back within its cap";
  EventFileContents c = contents();
  EXPECT_EQ(c.badLines, 0u);
  ASSERT_GE(c.records.size(), 3u);
  ASSERT_EQ(c.records.front().kind, RecordKind::Dropped);
  // Two of the records are not old events, the note and the new event, hence the 2 taken off
  // before the sum is compared with 2000.
  EXPECT_EQ(c.records.front().count + c.records.size() - 2, 2000u) << "the note accounts for every old event left out";
  // Kept events follow directly on the dropped ones: if the note says 1940, the next line is event
  // 1941.
  EXPECT_EQ(c.records[1].seq, c.records.front().count + 1);
  EXPECT_EQ(c.records.back().seq, 2001u);
  EXPECT_EQ(c.records.back().name, "new");
}

// Setting a damaged line aside rewrites the file at once; the unread older part of an oversized
// file is then gone, and the note at the top must still account for every event in it.
TEST_F(AnalyticsClientTest, ADamagedLineInAnOversizedFileLeavesEveryOldEventAccountedFor) {
  std::string bytes;
  for (int i = 1; i <= 2000; ++i) {
    // The damaged line stands just before event 1995, close enough to the end to be in the part
    // that is read; further up it would be skipped and not found.
    if (i == 1995) bytes += "not an event\n";
    bytes += R"({"seq":)" + std::to_string(i) + R"(,"ticks":)" + std::to_string(i) +
             R"(,"kind":"design","name":"old","value":null})"
             "\n";
  }
  sdktest::writeFile(file(), bytes);
  AnalyticsClientSettings s = settings();
  s.maxFileBytes = 4096;
  {
    AnalyticsClient client(s);
    ASSERT_TRUE(client.initialize(dir.path()));
    client.addDesignEvent("new");
    ASSERT_TRUE(client.flush());
    EXPECT_EQ(client.lastSequence(), 2001u);
  }
  // Only the line that was read and found damaged is set aside; the older part left unread belongs
  // to the count in the note instead.
  EXPECT_EQ(sdktest::readFile(file().string() + ".bad"), "not an event\n");
  EventFileContents c = contents();
  EXPECT_EQ(c.badLines, 0u);
  ASSERT_GE(c.records.size(), 3u);
  ASSERT_EQ(c.records.front().kind, RecordKind::Dropped);
  EXPECT_EQ(c.records.front().count + c.records.size() - 2, 2000u) << "the note accounts for every old event left out";
  EXPECT_EQ(c.records[1].seq, c.records.front().count + 1);
  EXPECT_EQ(c.records.back().name, "new");
}

TEST_F(AnalyticsClientTest, FileCutShortAfterAGoodLineIsContinuedCleanly) {
  // The line is complete and lacks only its newline. The next event has to start on a line of its
  // own, since appending straight after the brace would spoil both.
  sdktest::writeFile(file(), R"({"seq":9,"ticks":1,"kind":"design","name":"old","value":2})");
  AnalyticsClient client(settings());
  ASSERT_TRUE(client.initialize(dir.path()));
  client.addDesignEvent("new");
  ASSERT_TRUE(client.flush());
  EventFileContents c = contents();
  EXPECT_EQ(c.badLines, 0u);
  ASSERT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.records[1].seq, 10u);
  EXPECT_FALSE(fs::exists(file().string() + ".bad"));
}

TEST_F(AnalyticsClientTest, UnusableFolderKeepsEventsInMemoryUntilAGoodOne) {
  sdktest::writeFile(dir / "plain-file", "x");
  // A path that leads through a regular file cannot be made into a folder, whatever rights the
  // test runs with.
  fs::path bad = dir / "plain-file" / "data";
  AnalyticsClient client(settings());
  EXPECT_FALSE(client.initialize(bad));
  EXPECT_TRUE(loggedContaining(LogLevel::Error, bad.string()));
  client.addDesignEvent("kept");
  EXPECT_FALSE(client.flush());
  // The failed flush must leave the event in the queue, so that the second initialize can still
  // deliver it.
  EXPECT_EQ(client.queuedCount(), 1u);

  ASSERT_TRUE(client.initialize(dir.path()));
  ASSERT_TRUE(client.flush());
  EventFileContents c = contents();
  ASSERT_EQ(c.records.size(), 1u);
  EXPECT_EQ(c.records[0].name, "kept");
  // The failed start used up no number.
  EXPECT_EQ(c.records[0].seq, 1u);
}

TEST_F(AnalyticsClientTest, FailedWriteKeepsEventsAndRetriesLater) {
  AnalyticsClient client(settings());
  ASSERT_TRUE(client.initialize(dir.path()));
  client.addDesignEvent("first");
  ASSERT_TRUE(client.flush());
  // A folder where the file should be makes every append fail, even for root.
  fs::remove(file());
  fs::create_directory(file());
  client.addDesignEvent("second");
  client.addDesignEvent("third");
  EXPECT_FALSE(client.flush());
  EXPECT_EQ(client.queuedCount(), 2u);
  EXPECT_TRUE(loggedContaining(LogLevel::Error, file().string()));
  // The count is taken after the first failure, so that any message logged by the second one would
  // show.
  std::size_t errors = logged.size();
  EXPECT_FALSE(client.flush());
  EXPECT_EQ(logged.size(), errors) << "a lasting failure is reported once";

  fs::remove(file());
  // Once the way is clear, the same queue goes out without being reported again, and the recovery
  // is logged once more at Info level.
  ASSERT_TRUE(client.flush());
  EXPECT_TRUE(loggedContaining(LogLevel::Info, file().string()));
  EventFileContents c = contents();
  // The first event went with the file that the test removed, so two records are left. Its number
  // is not reused: the events keep 2 and 3.
  ASSERT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.records[0].name, "second");
  EXPECT_EQ(c.records[1].seq, 3u);
}

// Events kept in memory for a file that never became usable are gone when the client ends; the
// end must say so, not leave the start's "events stay in memory" as the last word.
TEST_F(AnalyticsClientTest, EventsThatNeverReachedTheFileAreReportedLostAtTheEnd) {
  sdktest::writeFile(dir / "plain-file", "x");
  {
    AnalyticsClient client(settings());
    EXPECT_FALSE(client.initialize(dir / "plain-file" / "data"));
    report(client, 2);
  }
  // The client has been destroyed at the end of the block, and its last message must give the
  // number of events that did not reach a file.
  EXPECT_TRUE(loggedContaining(LogLevel::Error, "2 analytics events", "lost"));

  // A full queue drops its oldest: those never reached the file either.
  logged.clear();
  {
    AnalyticsClient client(settings(/*maxQueued=*/3));
    EXPECT_FALSE(client.initialize(dir / "plain-file" / "data"));
    report(client, 5);
  }
  // Three events were still queued and two had been pushed out earlier, so the loss is 5 and not
  // just the 3 in the queue.
  EXPECT_TRUE(loggedContaining(LogLevel::Error, "5 analytics events", "lost"));

  logged.clear();
  {
    AnalyticsClient client(settings());
    ASSERT_TRUE(client.initialize(dir.path()));
    // The folder is made after initialize has succeeded, so here it is the final write in the
    // destructor that fails.
    fs::create_directory(file());  // every append fails, even for root
    report(client, 3);
  }
  EXPECT_TRUE(loggedContaining(LogLevel::Error, "3 analytics events", file().string()));

  logged.clear();
  // The folder made above is empty, so this plain remove clears the way for the last client, which
  // must write its event and log nothing.
  fs::remove(file());
  {
    AnalyticsClient client(settings());
    ASSERT_TRUE(client.initialize(dir.path()));
    report(client, 1);
  }
  EXPECT_EQ(contents().records.size(), 1u);
  EXPECT_TRUE(logged.empty());
}

TEST_F(AnalyticsClientTest, BackgroundWriterWritesWithoutBeingAsked) {
  AnalyticsClientSettings s = settings();
  // An interval above zero turns on the writer thread, which must deliver the event without any
  // call to flush.
  s.writeIntervalSeconds = 0.01;
  AnalyticsClient client(s);
  ASSERT_TRUE(client.initialize(dir.path()));
  client.addDesignEvent("Levels:1:Started", 3);

  // Polling ends as soon as a record appears. The limit of ten seconds leaves room for a slow
  // machine and makes a writer that does not run fail the test instead of hanging it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (contents().records.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EventFileContents c = contents();
  ASSERT_EQ(c.records.size(), 1u);
  EXPECT_EQ(c.records[0].name, "Levels:1:Started");
  EXPECT_EQ(client.queuedCount(), 0u);
}

TEST_F(AnalyticsClientTest, SettingsAreFixedOnceInitialised) {
  AnalyticsClient client(settings());
  ASSERT_TRUE(client.initialize(dir.path()));
  // The refused settings would allow one queued event. Had they been taken over, the three events
  // reported below would have caused drops.
  EXPECT_FALSE(client.configure(settings(1, 2)));
  EXPECT_TRUE(loggedContaining(LogLevel::Warning, "settings"));
  report(client, 3);
  EXPECT_EQ(client.droppedCount(), 0u) << "the old queue limit still holds";
}

}  // namespace
