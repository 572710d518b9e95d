/*
 * Exercises saving, loading and clearing of the save record against a real file in the test's data
 * folder, with a manual clock that makes the dates in a record predictable. A manager answers
 * repeated requests from its cache, so a test that needs the file read again makes a new manager.
 * Several tests plant a damaged, foreign, oversized or special file first and expect a new record
 * together with a warning. The last ones check which scene the manager's object lives in and how a
 * failed write is reported.
 */
#include "game/util/SaveManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "game/util/SaveData.h"
#include "support/EngineFixture.h"

namespace {

// A second record type, used to write a file that is no SaveData and to ask the cache for a type
// it does not hold.
struct OtherData : SaveDataBase {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t =
        eng::describe<OtherData>("SaveManagerOtherData").base<SaveDataBase>().field<&OtherData::note>().done();
    return t;
  }
  std::string note;
};

class SaveManagerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::EngineFixture::SetUp();
    // The clock stands still until a test advances it, so a record stamped from it carries exactly
    // this number as text.
    clock = std::make_unique<eng::ManualClock>(638'000'000'000'000'000);
  }
  void TearDown() override {
    clock.reset();
    test::EngineFixture::TearDown();
  }
  // A new manager has nothing cached, so its first Get has to go to the file.
  SaveManager& fresh() { return *world_->createObject("Saves")->add<SaveManager>(); }
  std::filesystem::path file() const { return dataDir() / "game.save"; }
  void put(const std::string& bytes) { std::ofstream(file(), std::ios::binary) << bytes; }
  // The values are picked to be awkward: a negative number, an empty string inside the list and a
  // two-byte UTF-8 character. The short startDate differs from the clock's text, which lets a test
  // tell a loaded record from a newly made one.
  SaveData sample() {
    SaveData d;
    d.level = 12;
    d.coins = -3;
    d.guns = {"rope", "", "skin \xC3\xA9"};
    d.startDate = "5";
    return d;
  }
  std::unique_ptr<eng::ManualClock> clock;
};

TEST_F(SaveManagerTest, WithoutAFileANewRecordIsCached) {
  SaveManager& m = fresh();
  SaveData* d = m.Get<SaveData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->level, 0);
  EXPECT_EQ(d->coins, 0);
  EXPECT_TRUE(d->guns.empty());
  // Without a file the start date stays empty, whereas a record that replaces an unusable file
  // gets the clock's value here. The tests on damaged files rely on that difference.
  EXPECT_EQ(d->startDate, "");
  EXPECT_EQ(d->lastLaunchDate, "638000000000000000");
  EXPECT_EQ(m.Get<SaveData>(), d);
  EXPECT_EQ(m.Get<OtherData>(), nullptr) << "the cached record is of another type";
  EXPECT_FALSE(std::filesystem::exists(file())) << "loading writes nothing back";
}

TEST_F(SaveManagerTest, ARecordComesBackFromItsFile) {
  ASSERT_TRUE(fresh().SaveGame(sample()));
  clock->advanceSeconds(60);
  SaveData* d = fresh().Get<SaveData>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->level, 12);
  EXPECT_EQ(d->coins, -3);
  EXPECT_EQ(d->guns, sample().guns);
  EXPECT_EQ(d->startDate, "5");
  // The clock counts ten million ticks a second, so 60 seconds add 600000000 to the starting
  // value. The date is that of this load and not one kept in the file.
  EXPECT_EQ(d->lastLaunchDate, "638000000600000000");
}

TEST_F(SaveManagerTest, SavingDoesNotTouchTheCacheAndClearingForgetsBoth) {
  SaveManager& m = fresh();
  SaveData* cached = m.Get<SaveData>();
  ASSERT_TRUE(m.SaveGame(sample()));
  // The cached record is still the same object with its old values. What was saved shows up only
  // once the file is read again.
  EXPECT_EQ(m.Get<SaveData>(), cached);
  EXPECT_EQ(cached->level, 0);
  m.ClearSaves();
  EXPECT_FALSE(std::filesystem::exists(file()));
  SaveData* again = m.Get<SaveData>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->level, 0);
  EXPECT_EQ(again->startDate, "");
  m.ClearSaves();  // no file: nothing to report
}

TEST_F(SaveManagerTest, DamagedFilesStartANewRecord) {
  ASSERT_TRUE(fresh().SaveGame(sample()));
  std::string good = eng::Files::readText(file()).value();
  OtherData other;
  other.note = "n";
  // This overwrites the file, which is why the good bytes were read into memory first.
  ASSERT_TRUE(fresh().SaveGame(other));
  std::string otherBytes = eng::Files::readText(file()).value();

  std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage", "not a record at all"},
      {"empty", ""},
      {"another record type", otherBytes},
  };
  // Every cut of a good file, and every byte of it flipped: none may crash or allocate wildly.
  for (size_t n = 0; n < good.size(); ++n) cases.push_back({"cut at " + std::to_string(n), good.substr(0, n)});
  for (size_t i = 0; i < good.size(); ++i) {
    std::string flipped = good;
    // Inverting all eight bits makes sure that the byte differs from the one it replaces.
    flipped[i] = static_cast<char>(flipped[i] ^ 0xFF);
    cases.push_back({"byte " + std::to_string(i) + " flipped", flipped});
  }
  int damaged = 0;
  for (auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    put(bytes);
    eng::LogCapture log;
    SaveData* d = fresh().Get<SaveData>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lastLaunchDate, "638000000000000000");
    // The clock's value in startDate marks a new record made for an unusable file. A record that
    // loaded has another value there, even when the flipped byte lies inside that date.
    if (d->startDate == "638000000000000000") {
      ++damaged;
      EXPECT_EQ(d->level, 0);
      EXPECT_TRUE(d->guns.empty());
      EXPECT_TRUE(log.contains(file().string() + ": the save record cannot be used"));
    } else {
      EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);  // a flip inside a value still reads
    }
  }
  // There is one cut for each length from 0 to one less than the file's size, plus the three named
  // cases. Flips that make the file unusable come on top, but their number is not fixed, so this
  // is a lower bound.
  EXPECT_GE(damaged, static_cast<int>(good.size()) + 3) << "every cut and every unusable file starts a new record";
}

// The new record is what the next save writes: an unusable file (damaged, or from a game that
// writes another version) must not be replaced by it.
TEST_F(SaveManagerTest, AnUnusableFileIsKeptAsideAndNotSavedOver) {
  OtherData other;
  other.note = "n";
  ASSERT_TRUE(fresh().SaveGame(other));
  const std::string otherBytes = eng::Files::readText(file()).value();
  std::string newerVersion = eng::Files::readText(file()).value();
  // The version comes after the archive's byte-order mark, the magic text's 8-byte length and its
  // 15 letters, lowest byte first.
  ASSERT_EQ(newerVersion[1 + 8 + 15], 1);
  // The assert above stops the test if byte 24 is not the expected 1, so a changed layout cannot
  // turn this into damage of some other kind.
  newerVersion[1 + 8 + 15] = 2;
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", "not a record at all"},
      {"another record type", otherBytes},
      {"a newer version", newerVersion},
  };
  int n = 0;
  for (auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    put(bytes);
    // Files set aside pile up over the cases, as game.save.bad, then game.save.bad.1, then
    // game.save.bad.2, because no case removes them.
    const std::filesystem::path aside = file().string() + (n == 0 ? ".bad" : ".bad." + std::to_string(n));
    ++n;
    eng::LogCapture log;
    SaveManager& m = fresh();
    SaveData* d = m.Get<SaveData>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->startDate, "638000000000000000");
    EXPECT_TRUE(log.contains("the file was moved to " + aside.string())) << "the warning says where the old file went";
    // The save comes before the kept file is compared, so the comparison also shows that saving
    // left it alone.
    ASSERT_TRUE(m.SaveGame(sample()));
    EXPECT_EQ(eng::Files::readText(aside).value_or("(none)"), bytes) << "every earlier file is kept under its own name";
    SaveData* back = fresh().Get<SaveData>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->level, 12);
  }
}

TEST_F(SaveManagerTest, ARecordThatIsNoFileOrTooLargeStartsANewRecordAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reason;
  };
  // Simply opening and reading these could hang or run on without end: a FIFO blocks until a
  // writer appears, and /dev/zero has no end of file. The check has to come before the read.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, "it is a FIFO, not a regular file"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file()); }, "it is a character device, not a regular file"},
      {"past 1 MB",
       [&] {
         put("x");
         // The limit is 1048576 bytes, and one more gives the 1048577 named in the reason.
         fs::resize_file(file(), (1u << 20) + 1);
       },
       "the file holds 1048577 bytes, more than the 1 MB it may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the link this removes the link itself and not the device it points to.
    fs::remove_all(file());
    c.make();
    eng::LogCapture log;
    SaveData* d = fresh().Get<SaveData>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->level, 0);
    EXPECT_TRUE(log.contains(file().string() + ": the save record cannot be used (" + c.reason + ")"));
  }
}

TEST_F(SaveManagerTest, TheManagerKeepsItsObjectAcrossSceneLoads) {
  SaveManager& placed = *world_->createObject("Boot saves")->add<SaveManager>();
  EXPECT_EQ(placed.object().scene(), &world_->keptScene());
  EXPECT_EQ(&SaveManager::Instance(), &placed);
  // With the placed manager gone, the next call to Instance has to make one of its own.
  world_->destroyNow(&placed.object());

  SaveManager& made = SaveManager::Instance();
  EXPECT_EQ(made.object().name(), "SaveManager (Singleton)");
  EXPECT_EQ(made.object().scene(), &world_->keptScene());
  EXPECT_EQ(made.saveName, "game");
  EXPECT_EQ(&SaveManager::Instance(), &made);
}

TEST_F(SaveManagerTest, AnUnwritableFileIsReported) {
  SaveManager& m = fresh();
  // The folder in this name does not exist, so the file cannot be created.
  m.saveName = "missing-folder/game";
  eng::LogCapture log;
  EXPECT_FALSE(m.SaveGame(sample()));
  EXPECT_TRUE(log.contains("game.save: the save could not be written"));
  EXPECT_TRUE(log.contains("there was no previous file to keep")) << "no earlier file existed to be kept";
}

}  // namespace
