// Saves that are no file, far too large or out of range: nothing may block, crash or keep a value
// the game cannot play with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameModel.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The asset name given in SetUp decides the file name: "GameModel" is saved as GameModel.save in
// the data folder.
class SaveMeExHostileTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    model.setAssetName("GameModel");
  }
  fs::path savePath() const { return dataDir() / "GameModel.save"; }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before LoadMe opens it.
  void put(const std::string& bytes) const { std::ofstream(savePath(), std::ios::binary) << bytes; }
  GameModel model;
};

// Every case ends at once: a FIFO read the old way blocked until ctest's timeout.
TEST_F(SaveMeExHostileTest, ASaveThatIsNoFileOrTooLargeLeavesResetValuesAndNothingBlocks) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool keptInPlace;  // false: moved aside, since the next save would replace it
    std::string reason;
  };
  // The text {"Money":5} has 11 characters. Padding it with 1048576 - 10 spaces gives 1048577
  // bytes, one past the limit of 1 << 20; the check after the loop pads with one space fewer and
  // lands exactly on it.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0); }, true, "it is a FIFO, not a regular file"},
      {"a folder", [&] { fs::create_directory(savePath()); }, true, "it is a folder, not a regular file"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", savePath()); }, true,
       "it is a character device, not a regular file"},
      {"50 MB",
       [&] {
         put(R"({"Money":5})");
         fs::resize_file(savePath(), 50u << 20);
       },
       false, "the file holds 52428800 bytes, more than the 1 MB it may have"},
      {"one byte past 1 MB", [&] { put(R"({"Money":5})" + std::string((1u << 20) - 10, ' ')); }, false,
       "the file holds 1048577 bytes, more than the 1 MB it may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all also clears the folder case, and it removes a symbolic link itself, not what the
    // link points to.
    fs::remove_all(savePath());
    fs::remove_all(savePath().string() + ".bad");
    c.make();
    // A value other than 0, so the 0 expected below proves that the model was reset although
    // nothing could be read.
    model.Money = 7;
    eng::LogCapture log;
    SaveMeEx::LoadMe(model);
    EXPECT_EQ(model.Money, 0);
    ASSERT_EQ(log.count(eng::LogLevel::Warning), 1);
    EXPECT_THAT(log.texts().front(), HasSubstr(savePath().string() + ": " + c.reason));
    // symlink_status looks at the link itself, where exists() would follow it to the device.
    EXPECT_EQ(fs::symlink_status(savePath()).type() != fs::file_type::not_found, c.keptInPlace);
    EXPECT_EQ(fs::exists(savePath().string() + ".bad"), !c.keptInPlace);
  }
  fs::remove_all(savePath());
  put(R"({"Money":5})" + std::string((1u << 20) - 11, ' '));
  SaveMeEx::LoadMe(model);
  EXPECT_EQ(model.Money, 5) << "a save of exactly 1 MB is read";
}

TEST_F(SaveMeExHostileTest, ANegativeLevelOrPurseComesBackAsZeroWithAWarning) {
  struct Case {
    std::string text;
    int32_t level, money;
    std::vector<std::string> warnings;
  };
  // Only values below zero are changed, with one warning for each field, Level before Money when
  // both are negative. The case with INT32_MAX must stay last, because the lines after the loop go
  // on from the level it loads.
  const std::vector<Case> cases = {
      {R"({"Level":-1})", 0, 0, {"\"Level\" is -1, below 0; read as 0"}},
      {R"({"Level":-4,"Money":3})", 0, 3, {"\"Level\" is -4, below 0; read as 0"}},
      {R"({"Level":-2147483648,"Money":-2147483648})",
       0,
       0,
       {"\"Level\" is -2147483648, below 0; read as 0", "\"Money\" is -2147483648, below 0; read as 0"}},
      {R"({"Money":-1,"Level":2})", 2, 0, {"\"Money\" is -1, below 0; read as 0"}},
      {R"({"Level":2147483647,"Money":2147483647})", INT32_MAX, INT32_MAX, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put(c.text);
    eng::LogCapture log;
    SaveMeEx::LoadMe(model);
    EXPECT_EQ(model.Level, c.level);
    EXPECT_EQ(model.Money, c.money);
    std::vector<std::string> expected;
    for (const auto& w : c.warnings) expected.push_back(savePath().string() + ": " + w);
    EXPECT_THAT(log.texts(eng::LogLevel::Warning), ::testing::ElementsAreArray(expected));
    // The file is neither renamed nor removed, unlike one that cannot be parsed.
    EXPECT_TRUE(fs::exists(savePath())) << "an out-of-range value is no damaged file";
  }
  // At the top the level stays put instead of wrapping to a negative number.
  model.IncreaseLevel();
  EXPECT_EQ(model.Level, INT32_MAX);
  // The displayed level is one above the stored one. 2147483647 + 1 does not fit an int32_t, so
  // the sum needs a wider type.
  EXPECT_EQ(model.DisplayLevel(), "2147483648");
}

}  // namespace
