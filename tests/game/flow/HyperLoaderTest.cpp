/*
 * Exercises how a level number is turned into a scene and loaded over a boot scene that stays. The
 * fixture writes five small scene files, lists them in the build after the boot scene and gives
 * the loader a matching list, which tests then damage or replace. Loading is spread over frames,
 * so a test calls LoadLevel, runs some frames and only then looks at the scenes, the log and the
 * loader's flags. A level that fails gives way to the next number, while a list that yields
 * nothing ends the load without its callback. The last tests save the level list, read it back and
 * offer files that must be refused.
 */
#include "game/flow/HyperLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameCoreTypes.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

namespace {

// The scene name follows ix, not the position: entry(3, 2, true) is scene L3 sorted by order 2, so
// with the fixture's list level 2 plays L3.
SceneWrapper entry(int ix, int order, bool cycle, int worldNumber = 0) {
  SceneWrapper w;
  w.scene = "L" + std::to_string(ix);
  w.ix = ix;
  w.order = order;
  w.cycle = cycle;
  w.world = worldNumber;
  return w;
}

class HyperLoaderTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    HyperLoader::staticType();
    // The boot scene takes build index 0, which makes scene Li land on index i, the same number
    // its list entry carries as ix.
    std::vector<std::string> build{"scenes/Boot.json"};
    for (int i = 1; i <= 5; ++i) {
      std::string path = "scenes/L" + std::to_string(i) + ".json";
      content.write(path, R"({"objects":[{"name":"Level)" + std::to_string(i) + R"("}]})");
      build.push_back(path);
    }
    world_->setBuildList(build);
    boot = world_->loadSceneFromText(R"({"objects":[{"name":"Loader","components":[{"type":"HyperLoader"}]}]})", "Boot",
                                     "scenes/Boot.json");
    loader = world_->findAll<HyperLoader>().front();
    for (int i = 1; i <= 5; ++i) loader->Levels.push_back(entry(i, i - 1, true));
  }

  // Searches by object name through every scene in the world, so a level counts as loaded when its
  // one object, such as Level3 of scene L3, is present.
  bool loaded(const std::string& objectName) const {
    for (eng::Scene* s : world_->sceneList())
      for (eng::SceneObject* o : s->allObjects())
        if (o->name() == objectName) return true;
    return false;
  }

  test::TempContent content;
  eng::Scene* boot = nullptr;
  HyperLoader* loader = nullptr;
};

// Past the end of the list the level runs round the cycling entries. With ten entries of which the
// last six cycle (positions 4 to 9), level 15 is 5 past the end and gives 4 + 5 = 9, and level 16
// gives 6 % 6 = 0, so position 4 again. With only two cycling, levels 0 and 1 give 8 and 7, so a
// level inside the list does not always keep its own position.
TEST_F(HyperLoaderTest, CyclingRuleMapsLevelNumbersToPositions) {
  struct Case {
    int count, cycling, level, position;
  };
  // Positions are the order values of the entries here, so the result names the position.
  const Case cases[] = {{5, 5, 7, 2},   {10, 6, 0, 0},  {10, 6, 9, 9}, {10, 6, 10, 4},
                        {10, 6, 15, 9}, {10, 6, 16, 4}, {10, 2, 0, 8}, {10, 2, 1, 7}};
  for (const Case& c : cases) {
    loader->Levels.clear();
    // Only the last c.cycling entries cycle. The ix values start at 100 so that they cannot be
    // mistaken for positions.
    for (int i = 0; i < c.count; ++i) loader->Levels.push_back(entry(100 + i, i, i >= c.count - c.cycling));
    auto found = loader->findSceneByLevelIx(c.level);
    ASSERT_TRUE(found) << c.count << "/" << c.cycling << " level " << c.level;
    EXPECT_EQ(found->order, c.position) << c.count << "/" << c.cycling << " level " << c.level;
  }
}

TEST_F(HyperLoaderTest, SortIsByOrderAndStable) {
  loader->Levels = {entry(1, 3, false), entry(2, 1, false), entry(3, 2, false)};
  EXPECT_EQ(loader->findSceneByLevelIx(0)->ix, 2);
  // Equal orders keep the sequence of the list, so level 0 is the entry with ix 1 and level 1 the
  // one with ix 2.
  loader->Levels = {entry(1, 0, false), entry(2, 0, false)};
  EXPECT_EQ(loader->findSceneByLevelIx(0)->ix, 1);
  EXPECT_EQ(loader->findSceneByLevelIx(1)->ix, 2);
  EXPECT_FALSE(loader->findSceneByLevelIx(2)) << "no cycling entry: past the end is outside the list";
  loader->Levels.clear();
  EXPECT_FALSE(loader->findSceneByLevelIx(0));
}

TEST_F(HyperLoaderTest, CallbackComesAtTheEndOfTheThirdFrameAfterActivation) {
  int64_t activatedFrame = -1;
  int64_t callbackFrame = -1;
  world_->activeSceneChanged.subscribe(eng::ListenerKey::token(this), [&](eng::Scene*, eng::Scene* s) {
    if (s && s->name() == "L3") activatedFrame = eng::Time::frameCount();
  });
  loader->LoadLevel(2, [&] { callbackFrame = eng::Time::frameCount(); });
  // Slot 0 holds the flag after frame 1, hence frame N is read at N - 1. This needs the frame
  // count to be zero when the loop starts, so no frame may run before it.
  std::vector<bool> inProcessAfterFrame;
  for (int i = 0; i < 12; ++i) {
    frames(1);
    inProcessAfterFrame.push_back(loader->InProcess);
  }
  // Must be an ASSERT: if L3 never became active, the -1 would turn into a huge index in the
  // lookups below.
  ASSERT_GT(activatedFrame, 0);
  EXPECT_EQ(callbackFrame, activatedFrame + 3);
  // InProcess went back to false at the end of the frame before the callback's.
  EXPECT_TRUE(inProcessAfterFrame[static_cast<size_t>(activatedFrame + 1 - 1)]);
  EXPECT_FALSE(inProcessAfterFrame[static_cast<size_t>(activatedFrame + 2 - 1)]);
  EXPECT_EQ(world_->activeScene()->name(), "L3");
  ASSERT_NE(loader->CurrentLevel(), nullptr);
  EXPECT_EQ(loader->CurrentLevel()->ix, 3);
}

TEST_F(HyperLoaderTest, BootSurvivesAndThePreviousLevelIsUnloaded) {
  loader->LoadLevel(0, {});
  frames(8);
  EXPECT_TRUE(loaded("Level1"));
  loader->LoadLevel(1, {});
  frames(8);
  EXPECT_FALSE(loaded("Level1"));
  EXPECT_TRUE(loaded("Level2"));
  EXPECT_TRUE(loaded("Loader"));
  EXPECT_FALSE(loaded("Test")) << "a scene without \"Boot\" in its path is unloaded too";
}

TEST_F(HyperLoaderTest, DevLevelWinsOverTheLevelNumber) {
  // DevLevel is matched against ix, not the position: 4 gives L4, whereas position 4 of this list
  // is L5. Level 0 alone would have given L1.
  loader->LoadDevLevel = true;
  loader->DevLevel = 4;
  loader->LoadLevel(0, {});
  frames(8);
  EXPECT_TRUE(loaded("Level4"));
  ASSERT_NE(loader->CurrentLevel(), nullptr);
  EXPECT_EQ(loader->CurrentLevel()->ix, 4);
}

TEST_F(HyperLoaderTest, ListFailuresAreReportedBeforeAnythingIsUnloadedAndEndTheLoad) {
  // A level has to be in place first, or the later check that nothing was unloaded would have
  // nothing to look at.
  loader->LoadLevel(0, {});
  frames(8);
  ASSERT_TRUE(loaded("Level1"));
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* message;
  };
  const Case cases[] = {
      {"empty list", [&] { loader->Levels.clear(); }, "the level list is empty"},
      {"outside the list", [&] { loader->Levels = {entry(1, 0, false)}; }, "outside the level list"},
      {"no dev level",
       [&] {
         // The entry cycles, so level 3 on its own would find a scene; only the unknown developer
         // level makes this case fail.
         loader->Levels = {entry(1, 0, true)};
         loader->LoadDevLevel = true;
         loader->DevLevel = 42;
       },
       "developer level 42"},
  };
  for (const Case& c : cases) {
    c.setup();
    eng::LogCapture log;
    bool called = false;
    loader->LoadLevel(3, [&] { called = true; });
    frames(8);
    EXPECT_TRUE(log.contains(c.message)) << c.name;
    EXPECT_TRUE(log.contains("level 3")) << c.name;
    EXPECT_TRUE(loaded("Level1")) << c.name << ": nothing may be unloaded";
    EXPECT_FALSE(called) << c.name;
    EXPECT_FALSE(loader->InProcess) << c.name << ": the load is over";
    EXPECT_TRUE(loader->levelListFailed()) << c.name;
    EXPECT_TRUE(log.contains("the game cannot go on")) << c.name;
    // Switched off again so that the developer level set by the last case does not reach the bonus
    // load below.
    loader->LoadDevLevel = false;
  }
  eng::LogCapture log;
  auto* routineOwner = loader;
  // The bonus routine is started directly rather than through LoadLevel. The list holds only a
  // world 0 entry by now, so world 9 has no bonus level to find.
  routineOwner->startRoutine(loader->LoadBonusLevel(9));
  frames(2);
  EXPECT_TRUE(log.contains("bonus level of world 9"));
}

// Each case would have left the game on the loading screen for ever: the callback never came.
TEST_F(HyperLoaderTest, ALevelThatCannotLoadIsReportedAndTheNextLevelOfTheListIsPlayed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    int32_t level;
    const char* loadedObject;
    int32_t loadedLevel;
    std::string message;
  };
  // Most cases break L3, the scene of level 2, so level 3 with Level4 must follow, and the level
  // number moves on along with the scene. In the double failure level 4 has lost L5, level 5 wraps
  // to position 0 with its bad ix, and level 6 reaches position 1, Level2. INT32_MAX breaks
  // nothing: (2147483647 - 5) % 5 = 2 selects Level3, and the number must stay as it is.
  const Case cases[] = {
      {"a missing scene file", [&] { fs::remove(content.root() / "scenes/L3.json"); }, 2, "Level4", 3,
       "scenes/L3.json: cannot load the scene: the file is missing"},
      {"a scene that is not JSON", [&] { content.write("scenes/L3.json", "{\"objects\": ["); }, 2, "Level4", 3,
       "scenes/L3.json: cannot load the scene: not JSON"},
      {"a folder for a scene",
       [&] {
         fs::remove(content.root() / "scenes/L3.json");
         fs::create_directory(content.root() / "scenes/L3.json");
       },
       2, "Level4", 3, "scenes/L3.json: cannot load the scene: it is a folder, not a regular file"},
      {"an ix outside the build list", [&] { loader->Levels[2].ix = 99; }, 2, "Level4", 3,
       "cannot load level 2 (L3): the build list has no scene 99"},
      {"a negative ix", [&] { loader->Levels[2].ix = -1; }, 2, "Level4", 3, "the build list has no scene -1"},
      {"the boot scene's ix", [&] { loader->Levels[2].ix = 0; }, 2, "Level4", 3,
       "cannot load level 2 (L3): build index 0 is the boot scene, not a level"},
      {"JSON that is no scene", [&] { content.write("scenes/L3.json", "[]"); }, 2, "Level4", 3,
       "scenes/L3.json: cannot load the scene: a scene file is a JSON object with \"objects\", found array"},
      {"a scene without its objects", [&] { content.write("scenes/L3.json", "{}"); }, 2, "Level4", 3,
       "scenes/L3.json: cannot load the scene: \"objects\" must be an array of objects"},
      {"two in a row, past the end of the list",
       [&] {
         fs::remove(content.root() / "scenes/L5.json");
         loader->Levels[0].ix = 42;
       },
       4, "Level2", 6, "level 4 could not be loaded; level 6 is played instead"},
      {"the last level number there is", [&] {}, INT32_MAX, "Level3", INT32_MAX, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 1; i <= 5; ++i) {
      fs::path p = content.root() / ("scenes/L" + std::to_string(i) + ".json");
      // remove_all is needed because one case leaves a folder where L3.json should be, and a file
      // cannot be written over it. The list is rebuilt too, since other cases alter ix values.
      fs::remove_all(p);
      content.write("scenes/L" + std::to_string(i) + ".json", R"({"objects":[{"name":"Level)" + std::to_string(i) + R"("}]})");
    }
    loader->Levels.clear();
    for (int i = 1; i <= 5; ++i) loader->Levels.push_back(entry(i, i - 1, true));
    c.breakIt();
    eng::LogCapture log;
    bool called = false;
    loader->LoadLevel(c.level, [&] { called = true; });
    // Leaves room for two failed attempts and the load that succeeds after them.
    frames(20);
    EXPECT_TRUE(called) << log.texts().size() << " messages";
    EXPECT_TRUE(loaded(c.loadedObject));
    EXPECT_EQ(loader->loadedLevel(), c.loadedLevel);
    EXPECT_FALSE(loader->InProcess);
    EXPECT_FALSE(loader->levelListFailed());
    if (!std::string(c.message).empty()) {
      EXPECT_TRUE(log.contains(c.message));
    }
    // An error must be logged exactly when something was broken; the INT32_MAX case has to load
    // without one.
    EXPECT_EQ(log.count(eng::LogLevel::Error) > 0, c.level != INT32_MAX);
  }
}

TEST_F(HyperLoaderTest, AListWhoseLevelsAllFailEndsOnAMessageInsteadOfWaiting) {
  for (int i = 1; i <= 5; ++i) content.write("scenes/L" + std::to_string(i) + ".json", "not a scene");
  int failures = 0;
  loader->LevelListFailedEvent.subscribe(eng::ListenerKey::token(this), [&] { ++failures; });
  eng::LogCapture log;
  bool called = false;
  // Five attempts from level 1 cover the list once: levels 1 to 4 are L2 to L5, and level 5 wraps
  // round to L1. After that the loader has to give up rather than go round again.
  loader->LoadLevel(1, [&] { called = true; });
  frames(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(loader->levelListFailed());
  EXPECT_FALSE(loader->InProcess);
  EXPECT_TRUE(log.contains("no level from level 1 on could be loaded (5 tried); the game cannot go on"));
  // Two errors for each of the five scenes and one closing line make 11.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 5 * 2 + 1) << "each scene's reason and the loader's line, then the end";
}

TEST_F(HyperLoaderTest, NextWorldWrapsOverTheCyclingWorlds) {
  // World 7 belongs to an entry that does not cycle, so it must be passed over: after world 2, and
  // after the unlisted world 5, the answer is the lowest cycling world, 0.
  loader->Levels = {entry(1, 0, true, 2), entry(2, 1, true, 0), entry(3, 2, true, 1), entry(4, 3, false, 7)};
  EXPECT_EQ(loader->findNextWorldIx(0), 1);
  EXPECT_EQ(loader->findNextWorldIx(2), 0);
  EXPECT_EQ(loader->findNextWorldIx(5), 0);
}

TEST_F(HyperLoaderTest, LevelListFileRoundTripsAndRenumbersOrder) {
  // The three items share order 7 on purpose: loading replaces it with the place in the file,
  // giving 0, 1 and 2.
  content.write("Resources/levels.json",
                R"({"Items":[{"scene":"A","world":1,"cycle":true,"bonus":false,"boss":false,"tutorial":true,"ix":3,"order":7},
                             {"scene":"B","world":1,"cycle":false,"bonus":true,"boss":false,"tutorial":false,"ix":4,"order":7},
                             {"scene":"C","world":2,"cycle":false,"bonus":false,"boss":true,"tutorial":false,"ix":5,"order":7}]})");
  loader->loadLevelList();
  ASSERT_EQ(loader->Levels.size(), 3u);
  EXPECT_EQ(loader->Levels[0].order, 0);
  EXPECT_EQ(loader->Levels[1].order, 1);
  EXPECT_EQ(loader->Levels[2].order, 2);
  EXPECT_TRUE(loader->Levels[0].tutorial);
  EXPECT_TRUE(loader->Levels[2].boss);

  loader->Levels = {entry(1, 0, true)};
  loader->Levels[0].scene = "Level1";
  loader->Levels[0].tutorial = true;
  loader->saveLevelList();
  // Read straight after the save with no drain of the writer, so the test relies on readText
  // seeing the saved text at once.
  auto text = eng::Files::readText(HyperLoader::levelListPath());
  ASSERT_TRUE(text);
  auto parsed = eng::Json::parse(*text);
  ASSERT_TRUE(parsed);
  // Compares the whole dump, so a renamed, added or reordered key in the saved format fails here.
  EXPECT_EQ(parsed->dump(),
            R"({"Items":[{"scene":"Level1","world":0,"cycle":true,"bonus":false,"boss":false,"tutorial":true,"ix":1,"order":0}]})");

  content.write("Resources/levels.json", "{\"Items\": [");
  eng::LogCapture log;
  loader->loadLevelList();
  EXPECT_TRUE(log.contains("levels.json"));
  EXPECT_EQ(loader->Levels.size(), 1u) << "a damaged file leaves the list as it was";
}

TEST_F(HyperLoaderTest, TheLevelListIsSavedIntoAContentFolderWithoutResources) {
  // Guards the premise: were the folder already there, the save would not have to create it and
  // the test would prove nothing.
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::path(HyperLoader::levelListPath()).parent_path()));
  eng::LogCapture log;
  loader->saveLevelList();
  // Drained before the log is checked, so that a write error has been reported by then.
  eng::FileWriter::shared().drain();
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.texts().empty() ? "" : log.texts().front());
  // Emptied first, so the five entries found afterwards can only have come from the file.
  loader->Levels.clear();
  loader->loadLevelList();
  ASSERT_EQ(loader->Levels.size(), 5u);
  EXPECT_EQ(loader->Levels[4].scene, "L5");
}

// Each would have blocked the read (a FIFO) or been reported as not JSON (a folder).
TEST_F(HyperLoaderTest, ALevelListThatIsNoFileOrTooLargeLeavesTheListAsItWas) {
  namespace fs = std::filesystem;
  const fs::path path = HyperLoader::levelListPath();
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reason;
  };
  // An ASSERT inside one of these lambdas leaves only the lambda, so the case still runs on to its
  // checks.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "it is a FIFO, not a regular file"},
      {"a folder", [&] { fs::create_directory(path); }, "it is a folder, not a regular file"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, "it is a character device, not a regular file"},
      {"past 16 MB",
       [&] {
         content.write("Resources/levels.json", "{}");
         // (16 << 20) + 1 is 16777217, one byte over the limit, which is the size the message must
         // name.
         fs::resize_file(path, (16u << 20) + 1);
       },
       "the file holds 16777217 bytes, more than the 16 MB it may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(path.parent_path());
    // Clears what the previous case left, since mkfifo and create_symlink fail on an existing
    // path. For the link it removes the link itself, not its target.
    fs::remove_all(path);
    c.make();
    // A one-entry list is set afresh for each case, so a size of 1 afterwards shows that the
    // refused file did not touch it.
    loader->Levels = {entry(1, 0, true)};
    eng::LogCapture log;
    loader->loadLevelList();
    EXPECT_EQ(loader->Levels.size(), 1u);
    EXPECT_TRUE(log.contains(path.string() + ": the level list cannot be read (" + c.reason + "); the list in the scene is kept"))
        << (log.texts().empty() ? "" : log.texts().front());
  }
  // A missing file is an ordinary state, unlike an unreadable one: loading must pass without a
  // warning.
  fs::remove_all(path);
  eng::LogCapture log;
  loader->loadLevelList();
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << "no file is no error";
}

}  // namespace
