// A process that is killed while it saves must leave every save file whole: the old content or
// the new one, never a torn file. The same holds with saves on the writer thread, and for the
// analytics queue while it is being trimmed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameModel.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/EventFileReader.h"
#include "support/EngineFixture.h"

namespace {

namespace as = analyticsservice;

struct KillCase {
  const char* name;
  bool backgroundWriter;
  bool trimmingQueue;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class SaveMeExKillTest : public test::EngineFixture, public ::testing::WithParamInterface<KillCase> {};

// Tells the parent through `ready` once it has saved (and trimmed the queue) at least once, so a
// loaded machine that starts the child late cannot leave every kill before the first write.
[[noreturn]] void saveForever(const std::filesystem::path& folder, const KillCase& c, int ready) {
  eng::Files::setPersistentDataFolder(folder);
  if (c.backgroundWriter) eng::FileWriter::shared().setBackground(true);
  // A queue capped at a few lines rewrites its file (temporary, flush, rename) every few events.
  as::AnalyticsClientSettings settings;
  settings.maxFileLines = 6;
  settings.writeIntervalSeconds = 0;
  as::AnalyticsClient analytics(settings);
  if (c.trimmingQueue) analytics.initialize(folder);
  GameModel model;
  model.setAssetName("GameModel");
  for (int32_t n = 1;; ++n) {
    // Alternating sizes make a torn write visible as a short or a mixed file.
    model.Money = n;
    model.Level = (n % 2) ? n : n * 1000003;
    model.BestScore = n % 7;
    SaveMeEx::SaveMe(model);
    if (c.trimmingQueue) {
      analytics.addDesignEvent("Saved:" + std::to_string(n) + std::string(n % 3 * 40, 'x'));
      analytics.flush();
    }
    if (n == 8) {
      char byte = 1;
      (void)!write(ready, &byte, 1);
      close(ready);
    }
  }
}

TEST_P(SaveMeExKillTest, EverySaveFileIsWholeAfterAKillAtARandomMoment) {
  const KillCase& c = GetParam();
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  const auto path = dataDir() / "GameModel.save";
  const auto events = dataDir() / as::AnalyticsClient::FileName;
  int32_t lastMoney = 0;
  int trimmedFiles = 0;
  int trials = 200;
  for (int trial = 0; trial < trials; ++trial) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      saveForever(dataDir(), c, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1) << "trial " << trial << ": the saving child never got going";
    close(pipeEnds[0]);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    if (auto text = eng::Files::readText(path)) {
      auto json = eng::Json::parse(*text);
      ASSERT_TRUE(json && json->isObject()) << "trial " << trial << ": torn file: " << *text;
      int32_t money = static_cast<int32_t>(json->get("Money").asInt());
      int32_t level = static_cast<int32_t>(json->get("Level").asInt());
      EXPECT_TRUE(level == money || level == money * 1000003) << "trial " << trial << ": mixed content " << *text;
      lastMoney = money;
    }
    if (c.trimmingQueue) {
      as::EventFileContents queue = as::EventFileReader::read(events);
      ASSERT_TRUE(queue.readable);
      EXPECT_EQ(queue.badLines, 0u) << "trial " << trial << ": a torn line in the queue";
      EXPECT_FALSE(queue.missingFinalNewline) << "trial " << trial;
      for (size_t i = 1; i < queue.records.size(); ++i)
        EXPECT_LT(queue.records[i - 1].seq, queue.records[i].seq) << "trial " << trial << ": lines out of order";
      trimmedFiles += !queue.records.empty() && queue.records.front().kind == as::RecordKind::Dropped;
    }
  }
  EXPECT_GT(lastMoney, 0) << "no trial ever saved: the test proved nothing";
  if (c.trimmingQueue) {
    EXPECT_GT(trimmedFiles, 0) << "no kill found a trimmed queue: the trim was never under test";
  }
  // The next start removes what interrupted writes left behind.
  eng::Files::setPersistentDataFolder(dataDir());
  for (auto& entry : std::filesystem::directory_iterator(dataDir()))
    EXPECT_FALSE(entry.path().string().ends_with(eng::Files::TemporarySuffix)) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveMeExKillTest,
                         ::testing::Values(KillCase{"SavesOnTheCallingThread", false, false},
                                           KillCase{"SavesOnTheWriterThread", true, false},
                                           KillCase{"WhileTheAnalyticsQueueIsTrimmed", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
