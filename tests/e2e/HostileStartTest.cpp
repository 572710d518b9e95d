// The real program started on content and saves that cannot be played as they stand: it must end
// or play on by itself, never wait on the loading screen.
#include <gtest/gtest.h>
#include "ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Runs the program on a folder prepared for each test and judges it only by its exit code and
// printed text. SetUp makes the folder, a test puts an edited copy of the game content or a save
// file into it, and args() points the command line there. Edits go to the copy, so the shipped
// content stays as it was. Tests with several cases copy the content afresh for each, so one
// case's damage can't reach the next.
class HostileStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("morphfall-hostile-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that was killed may have left a folder of this name; when
    // there is none, this does nothing.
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
    // The object and the array are opened but not closed, so this isn't valid JSON. The temporary
    // stream closes at the end of the statement, which puts the text on disk before the program
    // starts.
    std::ofstream(e.path(), std::ios::trunc) << "{\"objects\": [";
    ++broken;
  }
  // With an empty levels folder nothing would have been damaged, and the run would prove nothing
  // about broken level files.
  ASSERT_GT(broken, 0);
  test::ProgramRun r = test::runProgram(args("--levels 1 --content " + (root / "content").string()), 300);
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_NE(r.out.find("the game cannot go on"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("no level of the level list can be loaded"), std::string::npos) << r.out;
}

TEST_F(HostileStartTest, ABootSceneOrGameModelThatCannotRunEndsOnAMessageAndANonZeroExit) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  // Three of the texts are well-formed JSON of the wrong shape and one is an empty file, so both a
  // successful parse and a failed one must end in the message.
  const Case cases[] = {
      {"scenes/Boot.json", "[]", "the boot scene did not load; nothing to play"},
      {"scenes/Boot.json", "{\"objects\": 5}", "the boot scene did not load; nothing to play"},
      {"assets/GameModel.json", "", "the boot scene has no game controller with a game model"},
      {"assets/GameModel.json", "[]", "the boot scene has no game controller with a game model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " holding '" + c.text + "'");
    // The old copy has to go first: a recursive fs::copy without an overwrite option reports an
    // error on files that already exist.
    fs::remove_all(root / "content");
    fs::copy(MORPHFALL_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    std::ofstream(root / "content" / c.file, std::ios::trunc) << c.text;
    test::ProgramRun r = test::runProgram(args("--levels 1 --content " + (root / "content").string()), 60);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

// Without a level loader the game has no way to a level and would show an empty screen for ever.
// The message must not send the reader to earlier messages when there are none: a loader switched
// off in the scene loads without a word.
TEST_F(HostileStartTest, ABootSceneWithoutALevelLoaderEndsOnAMessageAndANonZeroExit) {
  // The first edit names an unknown component type, the second keeps the type but switches its
  // object off; both must give the same message.
  const std::pair<const char*, const char*> edits[] = {
      {"\"type\": \"HyperLoader\"", "\"type\": \"NoSuchLoader\""},
      {"\"name\": \"HyperLoader\",", "\"name\": \"HyperLoader\", \"active\": false,"},
  };
  for (const auto& [from, to] : edits) {
    SCOPED_TRACE(to);
    fs::remove_all(root / "content");
    fs::copy(MORPHFALL_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    const fs::path core = root / "content/scenes/boot/core.json";
    std::string text;
    {
      std::ifstream in(core);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Fails readably if the scene's wording or spacing changed; replace() at npos would throw
    // instead.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), std::string(from).size(), to);
    std::ofstream(core, std::ios::trunc) << text;
    test::ProgramRun r = test::runProgram(args("--levels 1 --content " + (root / "content").string()), 60);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("error: the boot scene has no active level loader; nothing to play"), std::string::npos) << r.out;
  }
}

TEST_F(HostileStartTest, TheBotPlaysTheLastLevelNumberThereIs) {
  // 2147483647 is the largest 32-bit signed integer. The saved level counts from zero and the
  // printed one from one, so 2147483648 is expected, which needs a wider type. The final line
  // expects the same level and money again, so neither may wrap round.
  std::ofstream(root / "data/GameModel.save") << R"({"Level":2147483647,"Money":2147483647})";
  test::ProgramRun r = test::runProgram(args("--levels 1"), 300);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("level 2147483648: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("final: level 2147483648, money 2147483647"), std::string::npos) << r.out;
}

}  // namespace
