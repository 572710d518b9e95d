// A process that is killed while it saves must leave every save file whole: the old content or
// the new one, never a torn file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameModel.h"
#include "support/EngineFixture.h"

namespace {

class SaveMeExKillTest : public test::EngineFixture {};

[[noreturn]] void saveForever(const std::filesystem::path& folder) {
  eng::Files::setPersistentDataFolder(folder);
  GameModel model;
  model.setAssetName("GameModel");
  for (int32_t n = 1;; ++n) {
    // Alternating sizes make a torn write visible as a short or a mixed file.
    model.Money = n;
    model.Level = (n % 2) ? n : n * 1000003;
    model.BestScore = n % 7;
    SaveMeEx::SaveMe(model);
  }
}

TEST_F(SaveMeExKillTest, EverySaveFileIsWholeAfterAKillAtARandomMoment) {
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(200, 6000);
  const auto path = dataDir() / "GameModel.save";
  int32_t lastMoney = 0;
  int trials = 200;
  for (int trial = 0; trial < trials; ++trial) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(dataDir());
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    auto text = eng::Files::readText(path);
    if (!text) continue;  // killed before the first rename: no file yet is fine
    auto json = eng::Json::parse(*text);
    ASSERT_TRUE(json && json->isObject()) << "trial " << trial << ": torn file: " << *text;
    int32_t money = static_cast<int32_t>(json->get("Money").asInt());
    int32_t level = static_cast<int32_t>(json->get("Level").asInt());
    EXPECT_TRUE(level == money || level == money * 1000003) << "trial " << trial << ": mixed content " << *text;
    lastMoney = money;
  }
  EXPECT_GT(lastMoney, 0) << "no trial ever saved: the test proved nothing";
  // The next start removes what interrupted writes left behind.
  eng::Files::setPersistentDataFolder(dataDir());
  for (auto& entry : std::filesystem::directory_iterator(dataDir()))
    EXPECT_FALSE(entry.path().string().ends_with(eng::Files::TemporarySuffix)) << entry.path();
}

}  // namespace
