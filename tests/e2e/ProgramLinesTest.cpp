// What the program itself says on the terminal and when it ends, run as a player or a script runs it.
#include <gtest/gtest.h>
#include "ProgramRun.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets a data folder of its own, named from the process id and the test's name, so test
// processes running side by side do not meet in it. Runs within one test share that folder, and a
// later run starts with whatever an earlier one saved there.
class ProgramLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = fs::temp_directory_path() /
           ("morphfall-lines-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left, since an old save would
    // change the level a run starts on. Removing a folder that does not exist is no error.
    fs::remove_all(data);
    fs::create_directories(data);
  }
  void TearDown() override { fs::remove_all(data); }
  // Starts with a space so that it can be appended straight after the last argument.
  std::string dataArg() const { return " --data-dir " + data.string(); }
  fs::path data;
};

TEST_F(ProgramLinesTest, BadOptionsGetOneShortLine) {
  struct Case {
    std::string args, says;
  };
  // The number cases cover letters, a minus sign, a value above 2147483647 and exponent notation.
  // Only the first spells out the range; the others match the start of the message.
  for (const Case& c :
       {Case{"--headless --autoplay --levels abc", "--levels: 'abc' is not a whole number from 0 to 2147483647"},
        Case{"--headless --autoplay --levels -3", "--levels: '-3' is not a whole number"},
        Case{"--headless --autoplay --levels 99999999999", "--levels: '99999999999' is not a whole number"},
        Case{"--headless --frames 1e9", "--frames: '1e9' is not a whole number"},
        Case{"--headless --levels 3", "--levels requires --autoplay"}, Case{"--headless --idle-bot", "--idle-bot requires --autoplay"},
        Case{"--headless --group 200", "--group requires --autoplay"},
        Case{"--headless --window 900by600", "--window: '900by600' is not a window size"},
        Case{"--headless --covered-edges 40,0,30", "--covered-edges: '40,0,30' is not four pixel counts"}}) {
    test::ProgramRun r = test::runProgram(c.args + dataArg(), 120);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << " said:\n" << r.out;
    // The output includes standard error, so a usage text or log lines printed beside the message
    // would break this bound too.
    EXPECT_LT(r.out.size(), 200u) << c.args << " said:\n" << r.out;
  }
}

TEST_F(ProgramLinesTest, ADebugLogLineReachesTheTerminalOnlyWithVerbose) {
  // A run without the bot is the player's own terminal; the bot's run ends a level.
  for (const char* args : {"--headless --frames 120", "--headless --autoplay --levels 1 --seed 3"}) {
    test::ProgramRun quiet = test::runProgram(args + dataArg(), 120);
    ASSERT_EQ(quiet.exitCode, 0) << args << "\n" << quiet.out;
    // The short "finish level" rules out the line in whatever form it continues, while the verbose
    // check below asks for more of its text.
    for (const char* line : {"Bake time: ", "finish level"})
      EXPECT_EQ(quiet.out.find(line), std::string::npos) << line << " in " << args << ":\n" << quiet.out;
  }
  // Proves that the program does print these texts. Without this run, rewording a log line would
  // leave the absence checks above passing while they test nothing.
  test::ProgramRun verbose = test::runProgram("--headless --autoplay --levels 1 --seed 3 --verbose" + dataArg(), 120);
  ASSERT_EQ(verbose.exitCode, 0) << verbose.out;
  for (const char* line : {"Bake time: ", "finish level. Timing"})
    EXPECT_NE(verbose.out.find(line), std::string::npos) << line << " with --verbose:\n" << verbose.out;
}

TEST_F(ProgramLinesTest, TheConsoleIsOnOnlyWithDev) {
  const std::string live = "Developer console: 3 commands: Win level (W), Lose level (L), Open shop (S)";
  test::ProgramRun dev = test::runProgram("--headless --frames 5 --dev --verbose" + dataArg(), 120);
  ASSERT_EQ(dev.exitCode, 0) << dev.out;
  EXPECT_NE(dev.out.find(live), std::string::npos) << dev.out;
  // Both runs pass --verbose, so --dev is the only difference between them. The search below uses
  // just the start of the line, so a console with another number of commands is caught as well.
  test::ProgramRun shipped = test::runProgram("--headless --frames 5 --verbose" + dataArg(), 120);
  ASSERT_EQ(shipped.exitCode, 0) << shipped.out;
  EXPECT_EQ(shipped.out.find("Developer console"), std::string::npos) << shipped.out;
}

TEST_F(ProgramLinesTest, TheBotsLastLineNamesTheStateAndTheLevelAsShown) {
  test::ProgramRun r = test::runProgram("--headless --autoplay --levels 1 --seed 3" + dataArg(), 120);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Stops the test here if the level was not won, because the level 2 expected below follows only
  // from a win.
  ASSERT_NE(r.out.find("level 1: won"), std::string::npos) << "seed 3 wins the first level:\n" << r.out;
  // Won level 1, so the player's next level is level 2 (the save holds the zero-based 1).
  EXPECT_NE(r.out.find("final: level 2, money "), std::string::npos) << r.out;
  // The line break in the searched text pins the state as the last thing on its line.
  EXPECT_NE(r.out.find(", state LevelCompleted\n"), std::string::npos) << r.out;
}

TEST_F(ProgramLinesTest, AScreenshotRunEndsOnceTheScreenIsDrawn) {
  fs::path shot = data / "lose.png";
  test::ProgramRun r = test::runProgram("--headless --screen lose --screenshot " + shot.string() + dataArg(), 120);
  EXPECT_EQ(r.exitCode, 0) << "124 is the bound: the run did not end by itself\n" << r.out;
  // An assertion rather than an expectation, because file_size throws when the file is missing.
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 1000u);

  // The bot's run with a picture still plays its levels before the picture is taken.
  fs::path last = data / "last.png";
  test::ProgramRun bot = test::runProgram("--headless --autoplay --levels 1 --seed 3 --screenshot " + last.string() + dataArg(), 120);
  EXPECT_EQ(bot.exitCode, 0) << bot.out;
  EXPECT_NE(bot.out.find("level 1: won"), std::string::npos) << bot.out;
  EXPECT_TRUE(fs::exists(last));
}

TEST_F(ProgramLinesTest, GroupGrowsThePlayersGroupOrEndsTheRunAsAFailure) {
  test::ProgramRun grown = test::runProgram("--headless --autoplay --levels 1 --seed 1 --frame-stats --group 40" + dataArg(), 120);
  EXPECT_EQ(grown.exitCode, 0) << grown.out;
  // Leaves out the outcome, since a win or a loss serves equally well here; what matters is that
  // the level was played and that the 40 shapes asked for appear in the statistics.
  EXPECT_NE(grown.out.find("level 1: "), std::string::npos) << grown.out;
  EXPECT_NE(grown.out.find(" frames from the start menu to the last level end, 40 shapes at the start, "), std::string::npos)
      << grown.out;
  // Growing cannot make the level's own group smaller: the run says so and fails, unplayed.
  fs::create_directories(data / "small");
  test::ProgramRun small =
      test::runProgram("--headless --autoplay --levels 1 --seed 1 --group 1 --data-dir " + (data / "small").string(), 120);
  // Exactly 1, which tells the program's own refusal from the 124 of a run cut off at the time
  // limit.
  EXPECT_EQ(small.exitCode, 1) << small.out;
  EXPECT_NE(small.out.find("the group could not be grown to 1 shapes on this level's start menu"), std::string::npos) << small.out;
  EXPECT_NE(small.out.find("played 0 levels"), std::string::npos) << small.out;
}

}  // namespace
