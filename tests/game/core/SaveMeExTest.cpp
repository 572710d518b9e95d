/*
 * Checks how a model's marked fields go to a .save file in the data directory and come back: the
 * exact JSON text, the reset values that loading starts from, and what becomes of a file that
 * cannot be read whole. A typical test puts bytes at the path of a model, calls LoadMe and
 * compares the fields, the files on disk and the captured log. A file that is not a JSON object is
 * moved to a .bad name, while one with single bad values is copied there and saved over. The
 * shared FileWriter and the process limits outlive a test, so a test that changes them puts them
 * back itself.
 */
#include "game/core/SaveMeEx.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <random>
#include <string>

#include <gmock/gmock.h>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "game/core/HyperModel.h"
#include "game/core/SaveFileWriter.h"
#include "game/core/SaveMeAttribute.h"
#include "game/flow/GameModel.h"
#include "support/EngineFixture.h"

namespace {
using namespace std::string_literals;

/// A model with a list, to show that a value failing half-way leaves the field as it was.
class ListModel : public HyperModel {
 public:
  ENG_REFLECTED() {
    // The table is built on the first call and kept for later ones. The SaveMeAttribute on a field
    // is what makes it a saved value.
    static const eng::TypeInfo& t = eng::describe<ListModel>("SaveMeListModel")
                                        .base<HyperModel>()
                                        .field<&ListModel::Numbers>(SaveMeAttribute{})
                                        .field<&ListModel::Ratio>(SaveMeAttribute{})
                                        .done();
    return t;
  }
  std::vector<int32_t> Numbers;
  double Ratio = 0;
  // The list resets to {1, 2} rather than to nothing, so a test can tell a field left alone from
  // one that was cleared or half filled. Ratio is not reset and keeps what it had.
  void Reset() override { Numbers = {1, 2}; }
};

/// A model with one float, for the edges of what a float file holds.
class FloatModel : public HyperModel {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t =
        eng::describe<FloatModel>("SaveMeFloatModel").base<HyperModel>().field<&FloatModel::Scale>(SaveMeAttribute{}).done();
    return t;
  }
  float Scale = 0;
  // Differs from the initial 0, so a Scale of 1 after a load shows that Reset ran and that no
  // value from the file was stored.
  void Reset() override { Scale = 1; }
};

class SaveMeExTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::EngineFixture::SetUp();
    // The asset name gives the file name, so a second model with the same name shares this model's
    // file.
    model.setAssetName("GameModel");
  }
  std::filesystem::path path() const { return dataDir() / "GameModel.save"; }
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the next call reads them. The length comes from the string, which lets a NUL byte
  // through.
  void put(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  std::string read(const std::filesystem::path& p) { return eng::Files::readText(p).value_or("<missing>"); }
  GameModel model;
};

TEST_F(SaveMeExTest, WritesTheExactTextAndReadsItBack) {
  EXPECT_EQ(SaveMeEx::GetSavePath(model), dataDir() / "GameModel.save");
  model.BestScore = 12;
  model.Level = 3;
  model.Money = 150;
  // Score is not a saved value, so this 5 must not turn up in the text checked below.
  model.Score = 5;
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  EXPECT_EQ(read(path()), R"({"BestScore":12,"Level":3,"Money":150})") << "no byte-order mark, no trailing newline";

  GameModel other;
  other.setAssetName("GameModel");
  // Score and State start away from their reset values. The file holds neither, so only the reset
  // inside LoadMe can bring them back.
  other.Score = 7;
  other.State = GameState::Game;
  SaveMeEx::LoadMe(other);
  EXPECT_EQ(other.BestScore, 12);
  EXPECT_EQ(other.Level, 3);
  EXPECT_EQ(other.Money, 150);
  EXPECT_EQ(other.Score, 0) << "loading resets first";
  EXPECT_EQ(other.State, GameState::Unknown);
}

TEST_F(SaveMeExTest, ZeroValuesComeBackAsResetGivesThem) {
  // BestScore 0 is not written, and Reset() does not touch BestScore: the in-memory value stays.
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  // Fields that are zero are left out of the text, so a fresh model gives an empty object.
  EXPECT_EQ(read(path()), "{}");
  model.BestScore = 7;
  model.Money = 99;
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(model.BestScore, 7);
  EXPECT_EQ(model.Money, 0);
}

TEST_F(SaveMeExTest, NoFileMeansResetValuesWithoutAMessage) {
  eng::LogCapture log;
  model.Money = 40;
  // Reset gives LevelMul 1, not 0, so a plain clearing of all fields would not pass here.
  model.LevelMul = 6;
  model.BestScore = 4;
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(model.Money, 0);
  EXPECT_EQ(model.LevelMul, 1);
  EXPECT_EQ(model.BestScore, 4);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveMeExTest, EditorButtonsLogThePath) {
  eng::LogCapture log;
  model.Money = 3;
  model.SaveToFile();
  // Cleared between the two calls, so the 3 expected below can only come from the file.
  model.Money = 0;
  model.LoadFromFile();
  EXPECT_EQ(model.Money, 3);
  // The whole list of texts is compared, so a further line from the save or the load would fail
  // the test too.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Saving scriptable object to " + path().string(),
                                                   "Loading scriptable object from " + path().string()}));
}

// Bad files: none crashes. A file that is not a JSON object is moved aside and every field keeps
// its reset value; a value a field cannot hold leaves that field at its reset value.
TEST_F(SaveMeExTest, BadFilesEndAsDecided) {
  // 100000 levels would use up the stack of a parser that recursed without a limit. The 200 levels
  // of the second text stay below the limit of 256, even with the object around them.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string nested = std::string(200, '[') + std::string(200, ']');
  struct Case {
    const char* name;
    std::string bytes;
    // True when the whole file is refused. Then badKeys is empty and no value is taken, not even a
    // good one that comes before the damage.
    bool movedAside;
    // The keys whose values do not fit their fields; each costs one warning and leaves the other
    // keys to be read.
    std::vector<std::string> badKeys;
    int32_t money, level, best;
  };
  // Integers are judged by value, not by spelling: 5e1 is 50 and 2.0 is 2, but 1.5 is refused.
  // 3000000000 lies above the int32 maximum of 2147483647, and -2147483649 is one below the
  // minimum, so each loses only its own field. 1e400 does not even fit a double and costs the
  // whole file.
  const std::vector<Case> cases = {
      {"truncated", R"({"Money":5,"Lev)", true, {}, 0, 0, 0},
      {"empty", "", true, {}, 0, 0, 0},
      {"only a BOM", "\xEF\xBB\xBF", true, {}, 0, 0, 0},
      {"an array", "[1,2]", true, {}, 0, 0, 0},
      {"a string", R"("Money")", true, {}, 0, 0, 0},
      {"null", "null", true, {}, 0, 0, 0},
      {"trailing text", R"({"Money":5} x)", true, {}, 0, 0, 0},
      {"invalid UTF-8 in a string", "{\"Id\":\"\xFF\xFE\",\"Money\":5}", true, {}, 0, 0, 0},
      {"invalid UTF-8 outside strings", "{\xC3\"Money\":5}", true, {}, 0, 0, 0},
      {"deep nesting at the top", deep, true, {}, 0, 0, 0},
      {"deep nesting in a value", R"({"Money":5,"Level":)" + deep + R"(,"BestScore":2})", true, {}, 0, 0, 0},
      {"nesting within the limit", R"({"Money":5,"Level":)" + nested + R"(,"BestScore":2})", false, {"Level"}, 5, 0, 2},
      {"brackets inside strings", R"({"Note":"[[[\"{{{","Money":5})", false, {}, 5, 0, 0},
      {"a BOM", "\xEF\xBB\xBF{\"Money\":5}", false, {}, 5, 0, 0},
      {"whitespace and an exponent", " {\n \"Money\" : 5e1 ,\t\"Level\":2.0 }\n", false, {}, 50, 2, 0},
      {"a duplicate key: the last one counts", R"({"Money":5,"Money":7})", false, {}, 7, 0, 0},
      {"unknown keys", R"({"Money":5,"Coins":1,"shapeBlending":0.5,"DisplayLevel":"9"})", false, {}, 5, 0, 0},
      {"wrong types", R"({"Money":"5","Level":true,"BestScore":null})", false, {"Money", "Level", "BestScore"}, 0, 0, 0},
      {"a fraction", R"({"Money":1.5,"Level":4})", false, {"Money"}, 0, 4, 0},
      {"too large",
       R"({"Money":3000000000,"Level":-2147483649,"BestScore":99999999999999999999999})",
       false,
       {"Money", "Level", "BestScore"},
       0,
       0,
       0},
      {"beyond double", R"({"Money":1e400})", true, {}, 0, 0, 0},
      {"an object for a number", R"({"Money":{"a":1},"Level":3})", false, {"Money"}, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A name already taken sends the next damaged file to another one, so a .bad left by the case
    // before would be compared in place of this one's.
    std::filesystem::remove(path().string() + ".bad");
    put(path(), c.bytes);
    // Money and Level start at values no case expects, so a 0 proves the reset. BestScore has to
    // start at 0 because Reset leaves it alone.
    model.Money = 111;
    model.Level = 222;
    model.BestScore = 0;
    eng::LogCapture log;
    SaveMeEx::LoadMe(model);
    EXPECT_EQ(model.Money, c.money);
    EXPECT_EQ(model.Level, c.level);
    EXPECT_EQ(model.BestScore, c.best);
    EXPECT_EQ(std::filesystem::exists(path()), !c.movedAside);
    if (c.movedAside) {
      EXPECT_EQ(read(path().string() + ".bad"), c.bytes);
      ASSERT_EQ(log.count(eng::LogLevel::Warning), 1);
      EXPECT_TRUE(log.contains(path().string() + ":")) << log.texts().front();
      EXPECT_TRUE(log.contains("moved to " + path().string() + ".bad")) << log.texts().front();
    } else if (c.badKeys.empty()) {
      EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
      EXPECT_EQ(read(path()), c.bytes) << "a file that read whole is left as it is";
    } else {
      // The values that did not read are kept in a copy; the file is saved over with what did.
      EXPECT_EQ(log.count(eng::LogLevel::Warning), static_cast<int>(c.badKeys.size()) + 1);
      for (const std::string& key : c.badKeys) EXPECT_TRUE(log.contains(path().string() + ": \"" + key + "\""));
      EXPECT_TRUE(log.contains("the file as it was is kept at " + path().string() + ".bad"));
      EXPECT_EQ(read(path().string() + ".bad"), c.bytes);
      // The rewrite goes through the shared writer, so it is drained first; otherwise the
      // comparison could still see the old bytes.
      eng::FileWriter::shared().drain();
      // The expected text is what the model now holds. For the fraction case that is Level 4
      // alone, as Money and BestScore are 0 and left out.
      EXPECT_EQ(read(path()), SaveFileWriter::Write(model.type().view(&model).ptr, model.type()));
    }
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
  }
  // The next save writes a new file and leaves the damaged one where it was moved.
  std::filesystem::remove(path().string() + ".bad");
  put(path(), "{oops");
  eng::LogCapture log;
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
  model.Money = 8;
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  // Money stands alone because the failed load put Level back to 0 and BestScore was 0 already.
  EXPECT_EQ(read(path()), R"({"Money":8})");
  EXPECT_EQ(read(path().string() + ".bad"), "{oops");
}

// Only what the game saves is taken from a file. A state of Loading read in would keep the game on
// its loading screen for good (the controller starts no load while one seems under way).
TEST_F(SaveMeExTest, KeysOfFieldsTheGameDoesNotSaveAreIgnored) {
  put(path(), R"({"State":"Loading","LevelMul":7,"Id":"other","Progress":1,"Money":5,"DisplayLevel":"9"})");
  // Neither Reset nor the file may change this: Reset leaves Id alone and the file's value is not
  // taken.
  model.Id = "mine";
  eng::LogCapture log;
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(model.State, GameState::Unknown);
  EXPECT_EQ(model.LevelMul, 1);
  EXPECT_EQ(model.Id, "mine");
  EXPECT_EQ(model.Progress, 0);
  EXPECT_EQ(model.Money, 5);
  // State, LevelMul, Id and Progress give one warning each. DisplayLevel is passed over in
  // silence, like the unknown keys in the test above.
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 4);
  for (const char* key : {"State", "LevelMul", "Id", "Progress"})
    EXPECT_TRUE(log.contains(path().string() + ": \""s + key + "\" is not a saved value of GameModel; it is ignored")) << key;
  EXPECT_EQ(read(path()), R"({"State":"Loading","LevelMul":7,"Id":"other","Progress":1,"Money":5,"DisplayLevel":"9"})")
      << "nothing was lost in reading, so the file stays as it is";
}

// What the warning says is what is wrong: bytes that are not text are not called deep nesting or
// a cut-off end.
TEST_F(SaveMeExTest, ADamagedFileIsNamedForWhatIsWrongWithIt) {
  std::string noise;
  std::mt19937 rng(13);
  // Each high byte is followed by a bracket or by the end, so none can form a whole UTF-8
  // character, whatever the generator gives. The first bad byte is therefore at offset 1. The 300
  // brackets also pass the nesting limit, which shows that the text check comes first.
  for (int i = 0; i < 300; ++i) {
    noise += '[';
    noise += static_cast<char>(0x80 + rng() % 0x80);
  }
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // The strings with a NUL give their length, since a plain literal would end at the NUL. In the
  // 12 bytes of the second case the NUL has offset 10, counted from 0. After a byte-order mark the
  // count starts behind its three bytes, hence byte 0.
  const std::vector<Case> cases = {
      {"random bytes full of brackets", noise, "is not text (bytes that are not UTF-8 text at byte 1)"},
      {"a NUL byte", std::string("{\"Money\":5\0}", 12), "is not text (a NUL byte at byte 10)"},
      {"a NUL byte after a BOM", std::string("\xEF\xBB\xBF\0", 4), "is not text (a NUL byte at byte 0)"},
      {"deep nesting", std::string(300, '[') + std::string(300, ']'), "nests deeper than 256 levels"},
      {"cut off", R"({"Money":5)", "is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path().string() + ".bad");
    put(path(), c.bytes);
    eng::LogCapture log;
    SaveMeEx::LoadMe(model);
    // Stops the test if nothing was logged, because front() on an empty list is undefined.
    ASSERT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_THAT(log.texts().front(), ::testing::HasSubstr(path().string() + ": the save file " + c.reason));
    EXPECT_EQ(read(path().string() + ".bad"), c.bytes);
  }
}

TEST_F(SaveMeExTest, EachDamagedFileGetsAPlaceAsideOfItsOwn) {
  // The s suffix keeps the NUL as the fourth byte of the last string. The three texts differ, so
  // each can be recognised under its new name.
  const std::vector<std::string> damaged = {"{oops", "[1]", "nul\0"s};
  for (const std::string& bytes : damaged) {
    put(path(), bytes);
    SaveMeEx::LoadMe(model);
  }
  EXPECT_EQ(read(path().string() + ".bad"), damaged[0]);
  EXPECT_EQ(read(path().string() + ".bad.1"), damaged[1]);
  EXPECT_EQ(read(path().string() + ".bad.2"), damaged[2]);
  EXPECT_FALSE(std::filesystem::exists(path()));
}

// An unreadable file is out of reach, not damaged: it stays where it is and no save replaces it
// while it may hold the player's progress.
TEST_F(SaveMeExTest, AFileWithoutReadPermissionIsKeptAndNotWrittenOver) {
  put(path(), R"({"Money":900})");
  std::filesystem::permissions(path(), std::filesystem::perms::none);
  // Root can read the file in spite of its permissions, and then there is nothing to test.
  // GTEST_SKIP returns at once, so the permissions are put back before it.
  if (eng::Files::readText(path())) {
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    GTEST_SKIP() << "this user reads files without read permission (root)";
  }
  eng::LogCapture log;
  model.Money = 5;
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(model.Money, 0) << "plays on the reset values";
  ASSERT_EQ(log.count(eng::LogLevel::Warning), 1);
  EXPECT_THAT(log.texts().front(), ::testing::HasSubstr(path().string() + ": the save file cannot be read: Permission denied"));
  EXPECT_FALSE(std::filesystem::exists(path().string() + ".bad"));

  model.Money = 7;
  EXPECT_FALSE(SaveMeEx::SaveMe(model));
  EXPECT_FALSE(SaveMeEx::SaveMe(model));
  // One warning comes from the load and one from the first refused save; the second refusal adds
  // none.
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 2) << "the refused save is told once";
  std::filesystem::permissions(path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(read(path()), R"({"Money":900})") << "the progress in the file is untouched";

  // A start that can read it again loads it, and saves go on from there.
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(model.Money, 900);
  model.Money = 901;
  EXPECT_TRUE(SaveMeEx::SaveMe(model));
  EXPECT_EQ(read(path()), R"({"Money":901})");
}

TEST_F(SaveMeExTest, SavesInTheBackgroundNeverFsyncOnTheCallingThread) {
  eng::FileWriter& writer = eng::FileWriter::shared();
  writer.setBackground(true);
  // The counters belong to the shared writer and run on from earlier tests, so only the difference
  // from these values counts.
  const std::uint64_t callerBefore = writer.callerThreadFsyncs(), writerBefore = writer.writerThreadFsyncs();
  for (int32_t i = 1; i <= 20; ++i) {
    model.Money = i;
    // EXPECT rather than ASSERT: an early return would leave the shared writer in background mode
    // for the tests that follow.
    EXPECT_TRUE(SaveMeEx::SaveMe(model));
  }
  GameModel other;
  other.setAssetName("GameModel");
  SaveMeEx::LoadMe(other);  // waits for the writer rather than reading a stale file
  writer.setBackground(false);
  EXPECT_EQ(other.Money, 20);
  EXPECT_EQ(writer.callerThreadFsyncs(), callerBefore);
  // Asks only for some fsync on the writer's thread, not for one per save.
  EXPECT_GT(writer.writerThreadFsyncs(), writerBefore);
}

TEST_F(SaveMeExTest, AValueFailingHalfWayLeavesTheFieldAsReset) {
  ListModel m;
  m.setAssetName("Lists");
  put(dataDir() / "Lists.save", R"({"Numbers":[3,"x",5],"Ratio":0.25})");
  eng::LogCapture log;
  SaveMeEx::LoadMe(m);
  // The 3 was good and came before the failure at item 1, counted from 0, yet it must not reach
  // the field.
  EXPECT_EQ(m.Numbers, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(m.Ratio, 0.25);
  EXPECT_TRUE(log.contains("\"Numbers\": item 1: expected an integer, found string"));
}

TEST_F(SaveMeExTest, NonFiniteNumbersAreLeftOutWithAWarning) {
  ListModel m;
  m.setAssetName("Lists");
  // JSON has no form for NaN. The key is left out, while the save itself still succeeds and keeps
  // Numbers.
  m.Ratio = std::numeric_limits<double>::quiet_NaN();
  m.Numbers = {4};
  eng::LogCapture log;
  ASSERT_TRUE(SaveMeEx::SaveMe(m));
  EXPECT_EQ(read(dataDir() / "Lists.save"), R"({"Numbers":[4]})");
  EXPECT_TRUE(log.contains("\"Ratio\" holds a number JSON cannot store"));
}

TEST_F(SaveMeExTest, EveryFiniteFloatComesBackAsItWasSaved) {
  using L = std::numeric_limits<float>;
  // Covers both ends of the range, the smallest normal and the smallest subnormal value, and 0.1f,
  // which has no exact binary form. The last literal is already rounded to -16777216 by the
  // compiler, and that is the value compared. None equals 1, so a load that fell back to Reset
  // would show.
  for (float v : {L::max(), -L::max(), L::min(), L::denorm_min(), 0.1f, -16777217.0f}) {
    FloatModel m;
    m.setAssetName("Floats");
    m.Scale = v;
    ASSERT_TRUE(SaveMeEx::SaveMe(m));
    FloatModel back;
    back.setAssetName("Floats");
    eng::LogCapture log;
    SaveMeEx::LoadMe(back);
    EXPECT_EQ(back.Scale, v) << read(dataDir() / "Floats.save") << " " << (log.texts().empty() ? "" : log.texts()[0]);
  }
}

// Floats of this size lie about 2.03e+31 apart, so rounding to nearest turns to infinity at about
// 3.40282357e+38, just below the number used here.
TEST_F(SaveMeExTest, ANumberPastTheLargestFloatIsRefused) {
  // 3.4028236e+38 lies more than half a step above the largest float: it would read as infinity.
  put(dataDir() / "Floats.save", R"({"Scale":3.4028236e+38})");
  FloatModel m;
  m.setAssetName("Floats");
  eng::LogCapture log;
  SaveMeEx::LoadMe(m);
  EXPECT_EQ(m.Scale, 1) << "left as Reset gives it";
  EXPECT_TRUE(log.contains("does not fit the field"));
}

TEST_F(SaveMeExTest, AFailedWriteKeepsTheOldFileAndGoesOn) {
  model.Money = 5;
  ASSERT_TRUE(SaveMeEx::SaveMe(model));
  // A full disk, as the kernel reports it: writes beyond 4 bytes fail with EFBIG.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. Once it is ignored, the write returns an error that the
  // code under test can handle.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  // Only the soft limit is lowered. An unprivileged process may raise that again up to the hard
  // limit, but could not raise a lowered hard limit.
  tiny.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &tiny);
  model.Money = 123456;
  eng::LogCapture log;
  bool ok = SaveMeEx::SaveMe(model);
  // Put back before any check, since the limit holds for every file the process writes, and a
  // failing check may need to write its report.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(read(path()), R"({"Money":5})");
  ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains(path().string() + ": the save could not be written"));
  EXPECT_EQ(model.Money, 123456);
  // A temporary file from the failed write would show up as a second name in this list.
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(dataDir())) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"GameModel.save"})) << "no temporary file is left behind";
}

}  // namespace
