#include "engine/core/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <cstdlib>
#include <optional>
#include <thread>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  return out;
}

class FilesTest : public test::EngineFixture {};

TEST_F(FilesTest, WholeFilesRoundTripByteForByte) {
  fs::path p = dataDir() / "bytes.bin";
  std::string bytes("a\0b\r\n\xFF\xFE", 7);
  ASSERT_TRUE(eng::Files::writeTextAtomic(p, bytes));
  EXPECT_EQ(eng::Files::readText(p), bytes);
  ASSERT_TRUE(eng::Files::writeTextAtomic(p, ""));
  EXPECT_EQ(eng::Files::readText(p), "");
  EXPECT_EQ(eng::Files::readText(dataDir() / "missing.json"), std::nullopt);
  EXPECT_THAT(namesIn(dataDir()), ElementsAre("bytes.bin")) << "no temporary file is left after a write";
}

TEST_F(FilesTest, AFailedWriteSaysWhyAndLeavesTheOldFile) {
  eng::WriteResult r = eng::Files::writeTextAtomic(dataDir() / "no" / "such" / "folder.json", "x");
  EXPECT_FALSE(r);
  EXPECT_THAT(r.error, HasSubstr("folder.json"));

  // A folder where the file should go: the rename fails and the temporary goes away.
  fs::create_directory(dataDir() / "taken.json");
  fs::path kept = dataDir() / "keep.json";
  ASSERT_TRUE(eng::Files::writeTextAtomic(kept, "old"));
  r = eng::Files::writeTextAtomic(dataDir() / "taken.json", "new");
  EXPECT_FALSE(r);
  EXPECT_THAT(r.error, HasSubstr("cannot replace"));
  EXPECT_TRUE(fs::is_directory(dataDir() / "taken.json"));
  EXPECT_EQ(eng::Files::readText(kept), "old");
  EXPECT_THAT(namesIn(dataDir()), UnorderedElementsAre("taken.json", "keep.json"));
}

TEST_F(FilesTest, AWriteKilledHalfwayLeavesTheOldOrTheNewFileAndTheTemporaryIsSweptAway) {
  fs::path folder = dataDir() / "saves";
  fs::create_directories(folder);
  fs::path target = folder / "Game.json";
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  ASSERT_TRUE(eng::Files::writeTextAtomic(target, a));
  int sawLeftover = 0;
  for (int round = 0; round < 6; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) eng::Files::writeTextAtomic(target, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + 7 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto text = eng::Files::readText(target);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(*text == a || *text == b) << "a torn file of " << text->size() << " bytes";
    sawLeftover += namesIn(folder).size() > 1;
    eng::Files::setPersistentDataFolder(folder);
    EXPECT_THAT(namesIn(folder), ElementsAre("Game.json")) << "leftover temporaries are removed at start";
  }
  RecordProperty("rounds_with_a_leftover_temporary", sawLeftover);
}

TEST_F(FilesTest, OnlyTemporariesAreSweptAway) {
  for (const char* name : {"Game.json", "Game.json.12.0.mftmp", "x.mftmp", ".mftmp", "notes.mftmp.txt"})
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / name, "x"));
  EXPECT_EQ(eng::Files::removeLeftoverTemporaries(dataDir()), 2);
  EXPECT_THAT(namesIn(dataDir()), UnorderedElementsAre("Game.json", ".mftmp", "notes.mftmp.txt"));
  EXPECT_EQ(eng::Files::removeLeftoverTemporaries(dataDir() / "missing"), 0);
}

/// Sets or clears environment variables for one test and restores them.
class Environment {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(FilesTest, TheDefaultDataFolderNeverFallsToTheRootOnAnEmptyXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/data/xdg", "/home/p", "/data/xdg/morphfall"},
      {"", "/home/p", "/home/p/.local/share/morphfall"},
      {nullptr, "/home/p", "/home/p/.local/share/morphfall"},
      {"", "", (fs::temp_directory_path() / "morphfall").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Environment env;
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(eng::Files::defaultPersistentFolder().string(), c.expected);
  }
}

TEST_F(FilesTest, SettingTheDataFolderMakesIt) {
  fs::path folder = dataDir() / "a" / "b";
  eng::Files::setPersistentDataFolder(folder);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(eng::Files::persistentDataFolder(), folder);
}

}  // namespace
