/*
 * Exercises eng::Files against a real folder: atomic writes, guarded reads, held content, the
 * choice and locking of the data folder, content paths and setting files aside. The tests build
 * links, FIFOs, locks and permission bits on disk and compare both the result and the exact reason
 * given. Several settings, such as the program name and the content folder, are shared by the
 * whole process, so the tests that change those two put the old value back at the end. Leftover
 * temporaries are looked for by listing the folder after an operation.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>

#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Lists one level, temporaries included. The order of a directory_iterator is unspecified, so
// callers expecting several names must compare without order.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  return out;
}

class FilesTest : public test::EngineFixture {};

TEST_F(FilesTest, WholeFilesRoundTripByteForByte) {
  fs::path p = dataDir() / "bytes.bin";
  // The length is given because a plain literal would end at the zero byte. The seven bytes also
  // hold a CR LF pair and two bytes that are not valid UTF-8, so any text conversion would show.
  std::string bytes("a\0b\r\n\xFF\xFE", 7);
  ASSERT_TRUE(eng::Files::writeTextAtomic(p, bytes));
  EXPECT_EQ(eng::Files::readText(p), bytes);
  // An empty file reads as an empty string and a missing one as nullopt; callers can tell the two
  // apart.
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
  // The failed rename comes after the temporary was written, so a third name here would mean it
  // was left behind.
  EXPECT_THAT(namesIn(dataDir()), UnorderedElementsAre("taken.json", "keep.json"));
}

TEST_F(FilesTest, AWriteKilledHalfwayLeavesTheOldOrTheNewFileAndTheTemporaryIsSweptAway) {
  fs::path folder = dataDir() / "saves";
  fs::create_directories(folder);
  fs::path target = folder / "Game.json";
  // A megabyte of one letter makes it likely that the kill lands inside a write, and a mixture of
  // both texts or a short one is recognised as torn.
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  ASSERT_TRUE(eng::Files::writeTextAtomic(target, a));
  int sawLeftover = 0;
  for (int round = 0; round < 6; ++round) {
    // The child loops until it is killed and so never returns into the test framework, where it
    // would run the remaining tests a second time.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) eng::Files::writeTextAtomic(target, i % 2 ? a : b);
    }
    // The delay grows from 15 to 50 ms in steps of 7, so the kills fall at different points of the
    // write.
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + 7 * round));
    ::kill(child, SIGKILL);
    // Waiting for the child also makes sure it is gone before the file is read, so no write is
    // still going on.
    int status = 0;
    ::waitpid(child, &status, 0);
    auto text = eng::Files::readText(target);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(*text == a || *text == b) << "a torn file of " << text->size() << " bytes";
    // Whether a kill leaves a temporary is a matter of timing. The number is therefore recorded as
    // a test property and not asserted.
    sawLeftover += namesIn(folder).size() > 1;
    // Choosing the folder is what triggers the sweep; the list afterwards must hold the target
    // alone.
    eng::Files::setPersistentDataFolder(folder);
    EXPECT_THAT(namesIn(folder), ElementsAre("Game.json")) << "leftover temporaries are removed at start";
  }
  RecordProperty("rounds_with_a_leftover_temporary", sawLeftover);
}

TEST_F(FilesTest, OnlyTemporariesAreSweptAway) {
  // Two of these go: "Game.json.12.0.mftmp" and "x.mftmp". A name that is nothing but the suffix
  // stays, and so does one with the suffix in the middle.
  for (const char* name : {"Game.json", "Game.json.12.0.mftmp", "x.mftmp", ".mftmp", "notes.mftmp.txt"})
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / name, "x"));
  EXPECT_EQ(eng::Files::removeLeftoverTemporaries(dataDir()), 2);
  EXPECT_THAT(namesIn(dataDir()), UnorderedElementsAre("Game.json", ".mftmp", "notes.mftmp.txt"));
  // A folder that does not exist counts as nothing removed, not as a failure.
  EXPECT_EQ(eng::Files::removeLeftoverTemporaries(dataDir() / "missing"), 0);
}

/// Sets or clears environment variables for one test and restores them.
class Environment {
 public:
  // A null value removes the variable, which differs from setting it to an empty string. The old
  // value is saved on the first call for a name only, so setting it twice still restores the
  // original.
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The text is copied because the pointer from getenv may become invalid once the environment
      // changes.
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
  // nullopt stands for a variable that did not exist, so the destructor unsets it instead of
  // leaving an empty one.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(FilesTest, TheDefaultDataFolderNeverFallsToTheRootOnAnEmptyXdgDataHome) {
  struct Case {
    // Null means unset and "" means set but empty; both must fall through to the next choice, from
    // XDG_DATA_HOME to HOME to the temporary folder.
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/data/xdg", "/home/p", "/data/xdg/somegame"},
      {"", "/home/p", "/home/p/.local/share/somegame"},
      {nullptr, "/home/p", "/home/p/.local/share/somegame"},
      {"", "", (fs::temp_directory_path() / "somegame").string()},
  };
  // The folder is named after the program the app says it is.
  const std::string before = eng::Files::programName();
  eng::Files::setProgramName("somegame");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Built anew for each case, so its destructor brings back the real environment before the next
    // case, and before a failure message is followed by other tests.
    Environment env;
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(eng::Files::defaultPersistentFolder().string(), c.expected);
  }
  eng::Files::setProgramName(before);
}

TEST_F(FilesTest, SettingTheDataFolderMakesIt) {
  // Neither "a" nor "b" exists yet, so the missing parent has to be made as well.
  fs::path folder = dataDir() / "a" / "b";
  eng::Files::setPersistentDataFolder(folder);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(eng::Files::persistentDataFolder(), folder);
}

// Loads while a level author edits a file get its last clean text (the level watcher holds it).
TEST_F(FilesTest, AHeldTextIsWhatContentReadsGetUntilItIsReleased) {
  fs::path file = dataDir() / "level.json";
  fs::create_directory(dataDir() / "sub");
  fs::create_symlink(file, dataDir() / "link.json");
  // Broken JSON, as a half-finished edit would leave it. The held "{}" is easy to tell from it.
  ASSERT_TRUE(eng::Files::writeTextAtomic(file, "{\"half"));
  eng::Files::holdContent(file, "{}");
  // The same file by any name: loaders build their paths their own way.
  for (const fs::path& name : {file, dataDir() / "sub" / ".." / "level.json", dataDir() / "link.json"}) {
    // The plain path, a path through "sub/.." and a symlink all lead to one file, so the hold has
    // to go by the resolved file and not by the spelling.
    eng::ReadResult read = eng::Files::readContent(name);
    EXPECT_TRUE(read) << name;
    EXPECT_EQ(read.text, "{}") << name;
  }
  EXPECT_EQ(eng::Files::readText(file), "{\"half") << "other reads see the file itself";
  // Released through the link although it was held by the plain path; the next content read sees
  // the broken text again.
  eng::Files::releaseContent(dataDir() / "link.json");
  EXPECT_EQ(eng::Files::readContent(file).text, "{\"half");
  EXPECT_EQ(eng::Files::readContent(dataDir() / "missing.json").status, eng::ReadResult::Status::Missing);
}

// Every case ends without blocking: a FIFO that was opened for a blocking read would hang here
// until ctest's timeout ends the test.
TEST_F(FilesTest, OnlyRegularFilesWithinTheCapAreRead) {
  using Status = eng::ReadResult::Status;
  fs::path fifo = dataDir() / "queue.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dataDir() / "folder.save");
  // /dev/zero never reports an end, so following this link and reading to the end would not
  // finish.
  fs::create_symlink("/dev/zero", dataDir() / "zero.save");
  fs::create_symlink(dataDir() / "absent", dataDir() / "dangling.save");
  ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / "ten.save", "0123456789"));
  fs::create_symlink(dataDir() / "ten.save", dataDir() / "link.save");
  ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / "empty.save", ""));
  struct Case {
    std::string name;
    fs::path path;
    // The cap is inclusive: the ten-byte file passes at 10 and fails at 9. A cap of 0 still admits
    // an empty file and is not a way to say "no limit".
    size_t cap;
    Status status;
    std::string reason;
  };
  // A path below a regular file and a dangling link both count as missing. Links are judged by
  // what they lead to, so a link to a device is refused with the device's reason while a link to a
  // file is read.
  const std::vector<Case> cases = {
      {"missing", dataDir() / "none.save", 100, Status::Missing, "the file is missing"},
      {"missing below a file", dataDir() / "ten.save" / "x", 100, Status::Missing, "the file is missing"},
      {"dangling link", dataDir() / "dangling.save", 100, Status::Missing, "the file is missing"},
      {"folder", dataDir() / "folder.save", 100, Status::NotRegular, "it is a folder, not a regular file"},
      {"FIFO", fifo, 100, Status::NotRegular, "it is a FIFO, not a regular file"},
      {"device", "/dev/zero", 100, Status::NotRegular, "it is a character device, not a regular file"},
      {"link to a device", dataDir() / "zero.save", 100, Status::NotRegular, "it is a character device, not a regular file"},
      {"one byte over", dataDir() / "ten.save", 9, Status::TooLarge, "the file holds 10 bytes, more than the 9 bytes it may have"},
      {"over a whole cap", dataDir() / "ten.save", 0, Status::TooLarge, "the file holds 10 bytes, more than the 0 bytes it may have"},
      {"exactly the cap", dataDir() / "ten.save", 10, Status::Ok, ""},
      {"link to a file", dataDir() / "link.save", 10, Status::Ok, ""},
      {"empty", dataDir() / "empty.save", 0, Status::Ok, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::ReadResult r = eng::Files::readRegular(c.path, c.cap);
    EXPECT_EQ(r.status, c.status);
    // An accepted read must leave the error empty, which is what the last three cases expect.
    EXPECT_EQ(r.error, c.reason);
    EXPECT_EQ(static_cast<bool>(r), c.status == Status::Ok);
    if (r) {
      EXPECT_EQ(r.text, c.path.filename() == "empty.save" ? "" : "0123456789");
    }
  }
  EXPECT_THAT(eng::Files::readRegular("/", 100).error, HasSubstr("a folder"));
  // readText has no cap to pass, yet it must turn away a FIFO and a device too, and do so without
  // waiting for a writer.
  EXPECT_EQ(eng::Files::readText(fifo), std::nullopt);
  EXPECT_EQ(eng::Files::readText("/dev/zero"), std::nullopt);
}

TEST_F(FilesTest, AFileWithoutReadPermissionSaysWhy) {
  // The superuser reads the file whatever its mode bits are, so the expected refusal could not
  // happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  fs::path p = dataDir() / "locked.save";
  ASSERT_TRUE(eng::Files::writeTextAtomic(p, "{}"));
  fs::permissions(p, fs::perms::none);
  eng::ReadResult r = eng::Files::readRegular(p, 100);
  // Permissions come back right after the read, ahead of the expectations, so the file is not left
  // locked whatever they find.
  fs::permissions(p, fs::perms::owner_all);
  EXPECT_EQ(r.status, eng::ReadResult::Status::Unreadable);
  EXPECT_EQ(r.error, "cannot be read: Permission denied");
}

TEST_F(FilesTest, ContentPathsStayInsideTheContentFolderOnTheResolvedPath) {
  // The content folder is one setting for the process; it is put back at the end so that later
  // tests resolve against the old one.
  fs::path previous = eng::Files::contentFolder();
  fs::path content = dataDir() / "content";
  fs::path outside = dataDir() / "outside";
  fs::create_directories(content / "scenes");
  fs::create_directories(outside);
  ASSERT_TRUE(eng::Files::writeTextAtomic(content / "scenes" / "Level.json", "{}"));
  ASSERT_TRUE(eng::Files::writeTextAtomic(outside / "secret.json", "{}"));
  // Two ways out are laid here, a linked folder and a linked file, both without any ".." in the
  // path. The third link stays inside and has to be accepted.
  fs::create_directory_symlink(outside, content / "scenes" / "away");
  fs::create_symlink(outside / "secret.json", content / "scenes" / "Secret.json");
  fs::create_symlink(content / "scenes" / "Level.json", content / "scenes" / "Alias.json");
  eng::Files::setContentFolder(content);
  struct Case {
    std::string path;
    std::string reason;  // empty: accepted
  };
  // A file that does not exist yet is accepted, and "a..b.json" is too, since ".." counts only as
  // a whole path component. The two links out are refused with the place they resolve to.
  const std::vector<Case> cases = {
      {"scenes/Level.json", ""},
      {"scenes/Alias.json", ""},
      {"scenes/NotYet.json", ""},
      {"scenes/a..b.json", ""},
      {"../outside/secret.json", "climbs out with \"..\"; it must stay inside the content folder"},
      {"scenes/../../outside/secret.json", "climbs out with \"..\"; it must stay inside the content folder"},
      {"/etc/passwd", "is an absolute path; it must stay inside the content folder"},
      {"", "is empty; it must name a file inside the content folder"},
      {"scenes/Secret.json", "leads outside the content folder (to " + fs::weakly_canonical(outside / "secret.json").string() + ")"},
      {"scenes/away/secret.json",
       "leads outside the content folder (to " + fs::weakly_canonical(outside / "secret.json").string() + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto resolved = eng::Files::contentPath(c.path, &error);
    EXPECT_EQ(error, c.reason);
    // A result and a reason exclude each other: an accepted path leaves the error empty, and a
    // refused one returns no path.
    EXPECT_EQ(resolved.has_value(), c.reason.empty());
  }
  // The answer is the link's target, not the alias that was asked for, and a null error pointer is
  // allowed.
  EXPECT_EQ(eng::Files::contentPath("scenes/Alias.json", nullptr), fs::weakly_canonical(content / "scenes" / "Level.json"));
  eng::Files::setContentFolder(previous);
}

// Answers are remembered per folder; a folder that changes after a first answer, or another
// content folder, must not be answered from what was resolved before.
TEST_F(FilesTest, ContentPathsFollowFoldersMadeLaterAndAnotherContentFolder) {
  fs::path previous = eng::Files::contentFolder();
  fs::path content = dataDir() / "content";
  fs::path other = dataDir() / "other";
  fs::path outside = dataDir() / "outside";
  fs::create_directories(content / "scenes");
  fs::create_directories(other / "scenes");
  fs::create_directories(outside);
  eng::Files::setContentFolder(content);
  EXPECT_EQ(eng::Files::contentPath("scenes/A.json", nullptr), fs::weakly_canonical(content) / "scenes" / "A.json");
  // "late" does not exist at this point, so the path is accepted. If that answer were kept, the
  // link made next would lead outside unnoticed.
  EXPECT_TRUE(eng::Files::contentPath("late/B.json", nullptr).has_value());
  fs::create_directory_symlink(outside, content / "late");
  std::string error;
  EXPECT_FALSE(eng::Files::contentPath("late/B.json", &error).has_value());
  EXPECT_EQ(error, "leads outside the content folder (to " + (fs::weakly_canonical(outside) / "B.json").string() + ")");
  // A file that becomes a link in a folder already resolved is followed too.
  ASSERT_TRUE(eng::Files::writeTextAtomic(outside / "C.json", "{}"));
  // "scenes" was resolved by the first query. Remembering the folder is not enough; its last
  // component has to be looked at again for each request.
  fs::create_symlink(outside / "C.json", content / "scenes" / "C.json");
  EXPECT_FALSE(eng::Files::contentPath("scenes/C.json", nullptr).has_value());
  eng::Files::setContentFolder(other);
  // The same relative path as in the first query must now land below the other folder.
  EXPECT_EQ(eng::Files::contentPath("scenes/A.json", nullptr), fs::weakly_canonical(other) / "scenes" / "A.json");
  eng::Files::setContentFolder(previous);
}

}  // namespace

namespace {

// Sorted, so results can be compared in order with ElementsAre.
std::vector<std::string> leftIn(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(FilesTest, AFolderThatCannotKeepFilesIsRefusedWithTheReason) {
  fs::path file = dataDir() / "a-file";
  ASSERT_TRUE(eng::Files::writeTextAtomic(file, "x"));
  struct Case {
    fs::path folder;
    std::string reason;
  };
  // The first folder is itself a regular file, and the second lies below one and cannot be
  // created. The two cases fail at different steps and give different reasons.
  const std::vector<Case> cases = {
      {file, "a-file is not a folder"},
      {file / "below", "cannot create the data folder " + (file / "below").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string());
    eng::WriteResult r = eng::Files::setPersistentDataFolder(c.folder);
    EXPECT_FALSE(r);
    EXPECT_THAT(r.error, HasSubstr(c.reason));
  }
  EXPECT_EQ(eng::Files::readText(file), "x") << "the file given as a folder is left alone";
  // A good folder is still accepted after the two refusals.
  EXPECT_TRUE(eng::Files::setPersistentDataFolder(dataDir() / "fine"));
}

TEST_F(FilesTest, AFolderWithoutWritePermissionIsRefused) {
  fs::path folder = dataDir() / "read-only";
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes regardless of permission bits; the check tries the real thing, so it passes there.
  bool bypassed = false;
  {
    fs::path probe = folder / "probe";
    // Writing a real file tells whether permission bits bind this user, which also covers
    // privileges other than user id 0. The probe is removed so that it cannot count as a leftover
    // below.
    if (std::FILE* f = std::fopen(probe.c_str(), "w")) {
      std::fclose(f);
      fs::remove(probe);
      bypassed = true;
    }
  }
  eng::WriteResult r = eng::Files::setPersistentDataFolder(folder);
  // Has to come before the skip, which leaves the test at once and would otherwise keep the folder
  // write-protected.
  fs::permissions(folder, fs::perms::owner_all);
  if (bypassed) GTEST_SKIP() << "this user writes into a folder without write permission (root)";
  EXPECT_FALSE(r);
  EXPECT_THAT(r.error, HasSubstr(folder.string() + " cannot be written: Permission denied"));
  EXPECT_TRUE(leftIn(folder).empty()) << "nothing is left from the check";
}

TEST_F(FilesTest, AFolderHeldByAnotherGameIsRefusedAndItsTemporariesStay) {
  fs::path folder = dataDir() / "shared";
  fs::create_directories(folder);
  // Another game's save in flight, and a lock held through a descriptor of its own.
  const std::string inFlight = "GameModel.save.999999.3.mftmp";
  ASSERT_TRUE(eng::Files::writeTextAtomic(folder / inFlight, "half"));
  // A flock lock belongs to the open file description, so a descriptor opened separately conflicts
  // even within one process. That lets this test play the other game without a second process.
  int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

  eng::WriteResult r = eng::Files::setPersistentDataFolder(folder);
  EXPECT_FALSE(r);
  EXPECT_THAT(r.error, HasSubstr(folder.string() + " is in use by another running game"));
  // The refusal has to come before the sweep, because the temporary may belong to a save the lock
  // holder is still writing.
  EXPECT_THAT(leftIn(folder), ElementsAre(inFlight));

  ::close(other);
  EXPECT_TRUE(eng::Files::setPersistentDataFolder(folder));
  EXPECT_TRUE(leftIn(folder).empty()) << "once no one else holds the folder, the leftover goes";

  // Holding it now, this process keeps a second opener out.
  int third = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(third, 0);
  // LOCK_NB makes a held lock return an error at once; without it this call would wait for a lock
  // this same process holds.
  EXPECT_NE(::flock(third, LOCK_EX | LOCK_NB), 0);
  ::close(third);
}

TEST_F(FilesTest, SettingAsideNeverReplacesAnEarlierFileSetAside) {
  fs::path save = dataDir() / "Game.save";
  // The same name is set aside three times. The first goes to ".bad", and the later ones take
  // ".bad.1" and ".bad.2", the next free number.
  for (const char* bytes : {"first", "second", "third"}) {
    ASSERT_TRUE(eng::Files::writeTextAtomic(save, bytes));
    std::string error;
    EXPECT_FALSE(eng::Files::moveAside(save, error).empty()) << error;
  }
  EXPECT_EQ(eng::Files::readText(dataDir() / "Game.save.bad"), "first");
  EXPECT_EQ(eng::Files::readText(dataDir() / "Game.save.bad.1"), "second");
  EXPECT_EQ(eng::Files::readText(dataDir() / "Game.save.bad.2"), "third");
  EXPECT_FALSE(fs::exists(save));
  std::string error;
  // The last move took the save away, so there is nothing to move: the returned path is empty and
  // the reason goes into error.
  EXPECT_TRUE(eng::Files::moveAside(save, error).empty());
  EXPECT_FALSE(error.empty()) << "a file that is not there says why";
}

}  // namespace
