// Plays levels through the real program, headless, with the bot pressing the real screens, and
// checks what a player's device would keep: the save file's exact text and the analytics lines.
#include <gtest/gtest.h>
#include "ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Json.h"

namespace {

class PlayThroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() /
           ("morphfall-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  std::filesystem::path data;
};

TEST_F(PlayThroughTest, ThreeLevelsLeaveTheExactSaveTextAndTheirAnalytics) {
  test::ProgramRun r =
      test::runProgram("--headless --autoplay --levels 3 --seed 3 --data-dir " + data.string(), 0, test::Errors::Dropped);
  ASSERT_EQ(r.exitCode, 0) << r.out;

  std::regex levelLine(R"(^level (\d+): (won|lost), coins (-?\d+), ([0-9.]+) s$)");
  int ends = 0, wins = 0;
  std::istringstream lines(r.out);
  std::string line;
  int finalLevel = -1, finalMoney = -1, finalBest = -1;
  std::regex finalLine(R"(^final: level (\d+), money (-?\d+), best score (-?\d+), state \w+$)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_match(line, m, levelLine)) {
      ++ends;
      wins += m[2] == "won";
      EXPECT_GT(std::stod(m[4]), 1.0) << line;
    }
    if (std::regex_match(line, m, finalLine)) {
      finalLevel = std::stoi(m[1]);
      finalMoney = std::stoi(m[2]);
      finalBest = std::stoi(m[3]);
    }
  }
  EXPECT_EQ(ends, 3) << r.out;
  // The last line shows the level as the player sees it, one above the saved one.
  --finalLevel;
  ASSERT_GE(finalLevel, wins) << "every win raises the level";

  // The save file holds exactly the non-zero saved members, in name order, without spaces.
  auto save = eng::Files::readText(data / "GameModel.save");
  ASSERT_TRUE(save);
  // A won level's score is the shapes it brought home, so a win leaves a best score behind.
  if (wins > 0) {
    EXPECT_GT(finalBest, 0) << r.out;
  }
  std::string expected;
  auto member = [&expected](const char* name, int value) {
    if (value) expected += (expected.empty() ? "" : ",") + std::string("\"") + name + "\":" + std::to_string(value);
  };
  member("BestScore", finalBest);
  member("Level", finalLevel);
  member("Money", finalMoney);
  expected = "{" + expected + "}";
  EXPECT_EQ(*save, expected);

  // Every level start and end reached the analytics service, in order.
  auto events = eng::Files::readText(data / "analytics-events.jsonl");
  ASSERT_TRUE(events) << "no analytics file";
  int starts = 0, completes = 0, fails = 0;
  std::istringstream ev(*events);
  while (std::getline(ev, line)) {
    auto j = eng::Json::parse(line);
    ASSERT_TRUE(j) << "not a JSON line: " << line;
    if (j->get("kind").asString() != "progression") continue;
    const std::string& status = j->get("status").asString();
    starts += status == "start";
    completes += status == "complete";
    fails += status == "fail";
  }
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(completes, wins);
  EXPECT_EQ(fails, 3 - wins);
}

// The same levels played with each way the stand-in network's ads end: only a watched ad pays.
TEST_F(PlayThroughTest, OnlyWatchedAdsPay) {
  struct Case {
    const char* ads;
    bool pays;
  };
  std::map<bool, std::set<int>> money;
  for (const Case& c : {Case{"watched", true}, Case{"skipped", false}, Case{"none", false}}) {
    SCOPED_TRACE(c.ads);
    const std::filesystem::path dir = data / c.ads;
    std::filesystem::create_directories(dir);
    test::ProgramRun r =
        test::runProgram("--headless --autoplay --levels 3 --seed 3 --ads " + std::string(c.ads) + " --data-dir " + dir.string(), 0,
                         test::Errors::Dropped);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(final: level \d+, money (\d+))"))) << r.out;
    money[c.pays].insert(std::stoi(m[1]));
    const std::string events = eng::Files::readText(dir / "analytics-events.jsonl").value_or("");
    EXPECT_EQ(events.find(":Triggered\"") != std::string::npos, c.pays) << events;
  }
  ASSERT_EQ(money[false].size(), 1u) << "an ad skipped and no ad at all pay the same";
  EXPECT_GT(*money[true].begin(), *money[false].begin()) << "the watched ad's coins";
}

TEST_F(PlayThroughTest, ADamagedSaveFileIsSetAsideAndTheGameStillRuns) {
  { std::ofstream(data / "GameModel.save") << "{\"Level\":"; }
  test::ProgramRun r =
      test::runProgram("--headless --autoplay --levels 1 --seed 5 --data-dir " + data.string(), 0, test::Errors::Dropped);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(data / "GameModel.save.bad")) << "the player's damaged file is kept aside";
  EXPECT_NE(r.out.find("level 1:"), std::string::npos) << r.out;
}

}  // namespace
