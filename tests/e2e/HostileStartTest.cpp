// The real program started on content and saves that cannot be played as they stand: it must end
// or play on by itself, never wait on the loading screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;
  std::string out;  // stdout and stderr together
};

ProgramRun runProgram(const std::string& args) {
  ProgramRun r;
  // Only so that a stuck program does not outlive the test that ctest's timeout ends.
  std::string cmd = "timeout 300 " + std::string(MORPHFALL_BIN_DIR) + "/morphfall " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class HostileStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("morphfall-hostile-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
  }
  void TearDown() override { fs::remove_all(root); }
  std::string args(const std::string& more) const {
    return "--headless --autoplay --seed 2 --data-dir " + (root / "data").string() + " " + more;
  }
  fs::path root;
};

TEST_F(HostileStartTest, AHeadlessRunWhoseLevelsAllFailEndsOnAMessageAndANonZeroExit) {
  fs::copy(MORPHFALL_CONTENT_DIR, root / "content", fs::copy_options::recursive);
  int broken = 0;
  for (const auto& e : fs::directory_iterator(root / "content/scenes/levels")) {
    std::ofstream(e.path(), std::ios::trunc) << "{\"objects\": [";
    ++broken;
  }
  ASSERT_GT(broken, 0);
  ProgramRun r = runProgram(args("--levels 1 --content " + (root / "content").string()));
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_NE(r.out.find("the game cannot go on"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("no level of the level list can be loaded"), std::string::npos) << r.out;
}

TEST_F(HostileStartTest, TheBotPlaysTheLastLevelNumberThereIs) {
  std::ofstream(root / "data/GameModel.save") << R"({"Level":2147483647,"Money":2147483647})";
  ProgramRun r = runProgram(args("--levels 1"));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("level 2147483648: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("final: level 2147483648, money 2147483647"), std::string::npos) << r.out;
}

}  // namespace
