// The program refuses a data folder it cannot keep progress in, or one another game writes into,
// before anything is played.
#include "ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The tests judge this short run by its exit code and its output alone.
test::ProgramRun play(const fs::path& dataDir) {
  return test::runProgram("--headless --frames 30 --data-dir '" + dataDir.string() + "'");
}

// Gives each test a folder named after the process and the test, so that runs side by side do not
// meet.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("morphfall-folder-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    // A test may have taken write permission away, and removal could then fail. The root is opened
    // up first, then each folder before the iterator steps into it.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
    for (auto& e : fs::recursive_directory_iterator(root))
      if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(DataFolderTest, AFileOrAFolderInUseIsRefusedWithAReasonAndANonZeroExit) {
  fs::path file = root / "a-file";
  std::ofstream(file) << "not a folder";
  test::ProgramRun r = play(file);
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find(file.string() + " is not a folder"), std::string::npos) << r.out;

  // Another game holds the folder.
  fs::path shared = root / "shared";
  fs::create_directories(shared);
  int held = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  // The test itself plays the other game by holding an exclusive lock on the folder. LOCK_NB makes
  // a lock that cannot be had fail at once instead of hanging the test.
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  r = play(shared);
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("is in use by another running game"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(shared / "GameModel.save")) << "nothing was played into the other game's folder";
  ::close(held);

  // Closing the descriptor released the lock. The same folder is now accepted, which shows that
  // the lock alone was the reason for the refusal.
  r = play(shared);
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(DataFolderTest, AFolderWithoutWritePermissionIsRefused) {
  fs::path folder = root / "read-only";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes this check in spite of the missing permission bit, so there would be nothing to
  // refuse.
  if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes into a folder without write permission (root)";
  test::ProgramRun r = play(folder);
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find(folder.string() + " cannot be written"), std::string::npos) << r.out;
}

}  // namespace
