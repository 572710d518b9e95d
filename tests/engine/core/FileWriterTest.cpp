/*
 * Drives eng::FileWriter in its background and foreground modes and checks which thread flushes,
 * which text ends up on disk and what is logged when a write fails. Texts go in through write, and
 * drain has to come before the files, counters or log are looked at, because a background write
 * may still be pending. Failures are provoked with a missing parent folder, a folder in the file's
 * place and a process-wide limit on file size.
 */
#include "engine/core/FileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Turns an absent file into a visible text, so a failed comparison prints "<missing>" instead of
// an empty optional.
std::string read(const fs::path& p) { return eng::Files::readText(p).value_or("<missing>"); }

class FileWriterTest : public test::EngineFixture {};
// The bool parameter is handed to setBackground, so the same failures are expected to log alike in
// both modes.
class FileWriterFailureTest : public test::EngineFixture, public ::testing::WithParamInterface<bool> {};

TEST_F(FileWriterTest, InTheBackgroundTheCallingThreadNeverFsyncsAndTheNewestTextWins) {
  eng::FileWriter writer;
  writer.setBackground(true);
  // The count may already be above zero from earlier work on this thread, so the test compares
  // against this starting value.
  const std::uint64_t before = eng::Files::fsyncsOnThisThread();
  const fs::path files[] = {dataDir() / "A.save", dataDir() / "B.save", dataDir() / "C.save"};
  const int rounds = 40;
  for (int i = 0; i < rounds; ++i)
    for (const fs::path& f : files) EXPECT_TRUE(writer.write(f, f.filename().string() + " " + std::to_string(i)));
  writer.drain();

  for (const fs::path& f : files) EXPECT_EQ(read(f), f.filename().string() + " " + std::to_string(rounds - 1));
  EXPECT_EQ(eng::Files::fsyncsOnThisThread(), before) << "a save must not flush on the frame's thread";
  EXPECT_EQ(writer.callerThreadFsyncs(), 0u);
  EXPECT_GE(writer.writerThreadFsyncs(), 2 * writer.filesWritten()) << "the file and its folder, per write";
  EXPECT_GE(writer.filesWritten(), 3u);
  // 40 rounds over 3 files hand in 120 texts. How many are replaced while waiting depends on
  // timing, so only the sum is exact.
  EXPECT_EQ(writer.filesWritten() + writer.textsReplaced(), 3u * rounds) << "every text was written or superseded";

  // The foreground keeps the same promise on the caller's thread, for a build without threads.
  writer.setBackground(false);
  EXPECT_TRUE(writer.write(files[0], "now"));
  EXPECT_EQ(read(files[0]), "now");
  EXPECT_GT(writer.callerThreadFsyncs(), 0u);
}

// A failure is logged once per file with the truth about the old copy, and once more when the
// file can be written again; the messages reach the log on the thread that saves.
TEST_P(FileWriterFailureTest, AFailingFileIsLoggedOnceUntilItIsWrittenAgain) {
  eng::FileWriter writer;
  writer.setBackground(GetParam());
  auto settle = [&] { writer.drain(); };
  eng::LogCapture log;

  const fs::path orphan = dataDir() / "later" / "Game.save";
  // Draining after each write keeps a newer text from replacing a waiting one; otherwise the three
  // writes might amount to fewer than three failures.
  for (int i = 0; i < 3; ++i) writer.write(orphan, "x" + std::to_string(i)), settle();
  ASSERT_EQ(log.count(eng::LogLevel::Error), 1) << "one message for three failures";
  EXPECT_TRUE(log.contains(orphan.string() + ": the save could not be written"));
  EXPECT_TRUE(log.contains("there was no previous file to keep"));
  EXPECT_FALSE(log.contains("is kept"));

  const fs::path folder = dataDir() / "Folder.save";
  fs::create_directories(folder);
  writer.write(folder, "x");
  settle();
  EXPECT_TRUE(log.contains(folder.string() + ": the save could not be written"));
  EXPECT_FALSE(log.contains("is kept")) << "a folder in the save's place is no earlier save";

  fs::create_directories(orphan.parent_path());
  writer.write(orphan, "saved");
  settle();
  EXPECT_EQ(read(orphan), "saved");
  EXPECT_TRUE(log.contains(orphan.string() + ": saved again after failing"));

  // A full disk as the kernel reports it, with an earlier copy in place.
  log.clear();
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write call fails with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  // Only the soft limit drops, so it can be raised again without privileges. At 4 bytes both texts
  // below are too long.
  tiny.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &tiny);
  writer.write(orphan, "far too long for the disk");
  settle();
  writer.write(orphan, "still far too long");
  settle();
  // The limit covers all threads, so it is lifted after the last settle: a background write has
  // then already failed under it.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  // Two failures give one message again, because the successful "saved" write in between ended the
  // earlier silence for this file.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("the previous file is kept"));
  EXPECT_EQ(read(orphan), "saved");
}

INSTANTIATE_TEST_SUITE_P(Modes, FileWriterFailureTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Background" : "Foreground"; });

}  // namespace
