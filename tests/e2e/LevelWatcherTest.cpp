// Live level editing on the shipped game, in process and headless, over a copy of the content: an
// edit of the level's scene or of a template it uses reloads the level with the group at its
// start and the game around it unchanged; an edit that would not load is reported in the log and
// over the screen while the level plays on, until the file is put right.
#include "app/watch/LevelWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/watch/SceneFileCheck.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/PlayerController.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int WatchFramesPerSecond = 60;
// Neither zero nor a likely default, so a reload that reset the model or the save would show.
constexpr int StartMoney = 40;

class LevelWatcherTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Remembered because the content folder is a process-wide setting that TearDown has to put
    // back.
    shipped_ = eng::Files::contentFolder();
    content_ = dataDir() / "content";
    fs::copy(shipped_, content_, fs::copy_options::recursive);
    // Switched before anything is loaded, so the game reads the copy and the edits never touch the
    // shipped files.
    eng::Files::setContentFolder(content_);
    ASSERT_TRUE(eng::Files::writeTextAtomic(dataDir() / "GameModel.save", "{\"Money\":" + std::to_string(StartMoney) + "}"));
    eng::Random::seed(2);
    registerGameTypes();
    prepareWorld(*world_);
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({1080, 1920});
    ASSERT_TRUE(world_->loadBuildList((content_ / "scenes/build.json").string()));
    ASSERT_TRUE(world_->loadScene(0));
    world_->notifyFocus(true);
    controller_ = world_->find<GameController>();
    loader_ = world_->find<HyperLoader>();
    ASSERT_TRUE(controller_ && controller_->GameModel() && loader_);
    watcher_ = std::make_unique<LevelWatcher>(*world_);
    // runUntil reports nothing when time runs out, so the state is asserted after it.
    runUntil([this] { return state() == GameState::StartMenu; });
    ASSERT_EQ(state(), GameState::StartMenu);
    controller_->BeginGame();
    run(1);
    ASSERT_EQ(state(), GameState::Game);
    ASSERT_NE(level(), nullptr);
    // The path is relative to the content folder, which is how read and edit expect it.
    scenePath_ = level()->path();
    // Taken one frame after play began, so a restarted group is compared with a tolerance and not
    // exactly.
    start_ = groupCentre();
    groupSize_ = group().size();
    ASSERT_GT(groupSize_, 0u);
  }
  // The watcher and the UI go before the world they were built on. The content folder is put back
  // once the world is gone, or later tests would load from this test's copy.
  void TearDown() override {
    watcher_.reset();
    ui_.reset();
    world_.reset();
    eng::Screen::reset();
    eng::Files::setContentFolder(shipped_);
    EngineFixture::TearDown();
  }

  GameState state() const { return controller_->GameModel()->State; }
  eng::Scene* level() const { return loader_->loadedLevelScene(); }
  /// The loaded level's first object: destroyed once that level is unloaded, even when the level
  /// loaded again stands at the old one's address.
  eng::Ref<eng::SceneObject> levelMark() const {
    eng::Scene* s = level();
    return eng::Ref<eng::SceneObject>(s && s->rootCount() > 0 ? s->root(0) : nullptr);
  }
  /// Frames as the program runs them: the world's, then the watcher's look.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      world_->input().beginFrame();
      frames(1);
      watcher_->afterFrame(FrameTime);
    }
  }
  template <class Done>
  void runUntil(Done done, int seconds = 5) {
    for (int i = 0; i < seconds * WatchFramesPerSecond && !done(); ++i) run(1);
  }
  std::vector<BlendShape*> group() const {
    std::vector<BlendShape*> out;
    if (auto* player = world_->find<PlayerController>())
      for (const auto& shape : player->shapes)
        if (shape) out.push_back(shape.get());
    return out;
  }
  eng::Vec3 groupCentre() const {
    eng::Vec3 sum{0};
    std::vector<BlendShape*> shapes = group();
    for (BlendShape* s : shapes) sum += s->object().position();
    return shapes.empty() ? sum : sum / float(shapes.size());
  }
  /// Plays on until the group has clearly left its start, so that a restart can be told apart.
  void playAway() {
    runUntil([this] { return glm::length(groupCentre() - start_) > 1.0f; }, 4);
    ASSERT_EQ(state(), GameState::Game);
    ASSERT_GT(glm::length(groupCentre() - start_), 1.0f) << "the group never left its start";
  }

  std::string read(const std::string& relative) const { return *eng::Files::readText(content_ / relative); }
  /// Writes a file of the copied content with a stamp clearly later than the one it had, as an
  /// editor's save does: the watcher sees the change without any wait on the clock.
  void edit(const std::string& relative, const std::string& text) {
    fs::path f = content_ / relative;
    // Read before the write replaces it. Stamps build on each other: a file stamped T gets T + 2 s
    // from the first edit and T + 4 s from the second, so two edits in quick succession still
    // differ.
    auto before = fs::last_write_time(f);
    std::ofstream(f, std::ios::trunc | std::ios::binary) << text;
    fs::last_write_time(f, before + std::chrono::seconds(2));
  }
  /// The scene text with one more root object.
  std::string withObject(const std::string& objectJson) const {
    std::string text = read(scenePath_);
    // Looks for the bracket behind the "objects" key, so an array earlier in the text is not hit.
    // The new object goes in front with a comma after it: [A] becomes [new,A], which needs at
    // least one object to be there already.
    size_t at = text.find('[', text.find("\"objects\""));
    EXPECT_NE(at, std::string::npos);
    return text.insert(at + 1, objectJson + ",");
  }
  /// A template's text with one more child object, named WatchProbe.
  static std::string withProbeChild(const std::string& text) {
    auto json = eng::Json::parse(text);
    EXPECT_TRUE(json);
    // Text that does not parse goes back unchanged, with the failure already recorded.
    if (!json) return text;
    // A template without a children array gets a new one, so the probe works for any template.
    eng::Json children = json->get("children").isArray() ? json->get("children") : eng::Json::array();
    eng::Json probe = eng::Json::object();
    probe.set("name", eng::Json("WatchProbe"));
    children.push(probe);
    json->set("children", children);
    return json->dump(2);
  }
  /// The template of the first instance among the scene's root objects.
  std::string firstTemplate() const {
    // Reads the scene as it stands on disk, so it has to be called while the file is still
    // well-formed. Instances nested below a root object are not looked at.
    auto json = eng::Json::parse(read(scenePath_));
    const eng::Json& objects = json->get("objects");
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects.at(i).get("instance").isString()) return objects.at(i).get("instance").asString();
    ADD_FAILURE() << scenePath_ << " has no instance of a template";
    return {};
  }
  // Objects already marked for destruction do not count, so remains of a replaced level are not
  // taken for new ones. Without a loaded level the answer is 0.
  int named(const std::string& name) const {
    int n = 0;
    if (eng::Scene* s = level())
      for (eng::SceneObject* o : s->allObjects()) n += o->name() == name && !o->isBeingDestroyed();
    return n;
  }
  // Text that is present but hidden does not count, so a message that was switched off is seen as
  // gone.
  bool onScreen(const std::string& fragment) const {
    for (eng::Text* t : world_->findAll<eng::Text>())
      if (t->isActiveAndEnabled() && t->text.find(fragment) != std::string::npos) return true;
    return false;
  }
  int savedMoney() const {
    auto save = eng::Json::parse(eng::Files::readText(dataDir() / "GameModel.save").value_or(""));
    // A save that does not parse gives -1, which cannot be mistaken for the expected 40.
    return save ? int(save->get("Money").asInt()) : -1;
  }
  // Checks both halves of a restart: the group is whole and back at its start, while the
  // controller, the money in memory and the money on disk are what they were. The 0.5 leaves room
  // for the frames played since the reload.
  void expectRestartedAtTheStart() {
    EXPECT_EQ(state(), GameState::Game) << "the group plays on from the level's start";
    EXPECT_EQ(group().size(), groupSize_);
    EXPECT_LT(glm::length(groupCentre() - start_), 0.5f) << "the group is back at the level's start";
    EXPECT_EQ(world_->find<GameController>(), controller_) << "the boot scene stays";
    EXPECT_EQ(controller_->GameModel()->Money, StartMoney);
    EXPECT_EQ(controller_->GameModel()->Level, 0);
    EXPECT_EQ(savedMoney(), StartMoney);
  }

  fs::path shipped_, content_;
  std::string scenePath_;
  eng::Vec3 start_{0};
  size_t groupSize_ = 0;
  // The controller and the loader outlive a level reload, so these pointers stay good for a whole
  // test, unlike those to the level's scene and its shapes.
  GameController* controller_ = nullptr;
  HyperLoader* loader_ = nullptr;
  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<LevelWatcher> watcher_;
};

TEST_F(LevelWatcherTest, AnEditOfTheSceneReloadsTheLevelWithTheGroupAtItsStart) {
  playAway();
  eng::Ref<eng::SceneObject> before = levelMark();
  ASSERT_TRUE(before.isSet());
  edit(scenePath_, withObject(R"({"name": "WatchProbe"})"));
  runUntil([this] { return watcher_->reloads() == 1 && state() == GameState::Game; });
  EXPECT_EQ(watcher_->reloads(), 1);
  EXPECT_TRUE(before.isDestroyed()) << "the edited level was not loaded again";
  EXPECT_NE(level(), nullptr);
  EXPECT_EQ(named("WatchProbe"), 1);
  expectRestartedAtTheStart();
  EXPECT_TRUE(watcher_->problem().empty()) << watcher_->problem();

  // Nothing changed since: no second reload.
  run(WatchFramesPerSecond);
  EXPECT_EQ(watcher_->reloads(), 1);
}

TEST_F(LevelWatcherTest, AnEditOfATemplateTheLevelUsesReloadsItWithTheNewTemplate) {
  const std::string name = firstTemplate();
  const std::string file = "templates/" + name + ".json";
  bool watched = false;
  // Checked before the edit, so that a template missing from the watch list is told apart from a
  // reload that fails to come. Paths are compared as they are written, so the watcher must build
  // its own from the same content folder.
  for (const fs::path& f : watcher_->watchedFiles()) watched |= f == content_ / file;
  ASSERT_TRUE(watched) << file << " is not watched";
  playAway();
  edit(file, withProbeChild(read(file)));
  runUntil([this] { return watcher_->reloads() == 1 && state() == GameState::Game; });
  EXPECT_EQ(watcher_->reloads(), 1);
  // The scene may hold several instances of the template, each with its own probe, hence at least
  // one and not exactly one.
  EXPECT_GE(named("WatchProbe"), 1) << "the instances of " << name << " are made from the edited file";
  expectRestartedAtTheStart();
}

TEST_F(LevelWatcherTest, AFieldValueTheLoaderRefusesIsShownAfterTheReload) {
  const std::string good = read(scenePath_);
  playAway();
  eng::LogCapture log;
  // The key 'size' is known and only its value has the wrong type. That passes the check made
  // before a reload and comes to light when the loader reads the value, so the level reloads and
  // the problem is shown afterwards.
  edit(scenePath_, withObject(R"({"name": "Odd", "components": [{"type": "BoxCollider", "size": "big"}]})"));
  runUntil([this] { return watcher_->reloads() == 1 && state() == GameState::Game; });
  EXPECT_EQ(watcher_->reloads(), 1) << "the file's keys are all known, so the level reloads";
  expectRestartedAtTheStart();
  EXPECT_TRUE(log.contains(scenePath_ + ": object 'Odd', component BoxCollider, field 'size'"));
  EXPECT_TRUE(onScreen("The level reloaded with problems")) << watcher_->problem();
  EXPECT_TRUE(onScreen("object 'Odd', component BoxCollider, field 'size'")) << watcher_->problem();

  // The next good reload takes the message away.
  edit(scenePath_, good);
  // The count goes on from the first reload, so the good file brings it to 2.
  runUntil([this] { return watcher_->reloads() == 2 && state() == GameState::Game; });
  EXPECT_EQ(watcher_->reloads(), 2);
  EXPECT_TRUE(watcher_->problem().empty()) << watcher_->problem();
}

TEST_F(LevelWatcherTest, AFieldValueRefusedInALoadTheGameStartedIsShownToo) {
  // A retry is the game's own load, not a reload: what the loader refused in it still matters.
  controller_->LoseLevel_Cmd();
  ASSERT_EQ(state(), GameState::LevelFailed);
  edit(scenePath_, withObject(R"({"name": "Odd", "components": [{"type": "BoxCollider", "size": "big"}]})"));
  run(WatchFramesPerSecond);
  controller_->RestartLevel(false);
  runUntil([this] { return named("Odd") == 1 && state() == GameState::StartMenu; });
  run(WatchFramesPerSecond);
  EXPECT_EQ(watcher_->reloads(), 0);
  EXPECT_TRUE(onScreen("The level loaded with problems")) << watcher_->problem();
  EXPECT_TRUE(onScreen("object 'Odd', component BoxCollider, field 'size'")) << watcher_->problem();
}

TEST_F(LevelWatcherTest, AReloadLoadsTheTextItCheckedEvenIfTheFileIsCutShortBeforeTheLoadReadsIt) {
  // An editor that empties a file and then writes it can be caught half way by the load the
  // watcher started for its last save.
  const std::string good = withObject(R"({"name": "WatchProbe"})");
  edit(scenePath_, good);
  runUntil([this] { return watcher_->reloads() == 1; });
  ASSERT_EQ(watcher_->reloads(), 1);
  edit(scenePath_, good.substr(0, good.size() / 3));
  runUntil([this] { return named("WatchProbe") == 1 && state() == GameState::Game; });
  run(WatchFramesPerSecond);
  EXPECT_EQ(named("WatchProbe"), 1) << "the reload read the half-written file";
  EXPECT_EQ(controller_->GameModel()->Level, 0) << "the player was moved on past the level being edited";
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->path(), scenePath_);
  EXPECT_TRUE(onScreen("not JSON")) << "the half-written file is not named: " << watcher_->problem();

  edit(scenePath_, good);
  runUntil([this] { return watcher_->reloads() == 2 && state() == GameState::Game; });
  run(WatchFramesPerSecond);
  EXPECT_EQ(watcher_->reloads(), 2);
  EXPECT_TRUE(watcher_->problem().empty()) << watcher_->problem();
}

// One way out of the lose screen, with the number of watcher reloads it should lead to.
struct EndScreenExit {
  const char* name;
  void (*leave)(GameController& controller);
  /// Reloads the watcher makes: none when the game's own load reads the edit.
  int reloads;
};

const EndScreenExit EndScreenExits[] = {
    // The shop or a menu hands back to the start menu without a load: the watcher reloads then.
    {"BackToTheStartMenu", [](GameController& c) { c.StartMenu(); }, 1},
    // A retry loads the level anew, and the templates were forgotten when the edit was seen.
    {"Retry", [](GameController& c) { c.RestartLevel(false); }, 0},
};

// Lets the test framework print a case by its name instead of as raw bytes.
void PrintTo(const EndScreenExit& exit, std::ostream* out) { *out << exit.name; }

class LevelWatcherEndScreenTest : public LevelWatcherTest, public ::testing::WithParamInterface<EndScreenExit> {};

// An edit seen under the lose screen must wait: it may not disturb that screen, yet has to show
// once the level is back, whichever way the player leaves.
TEST_P(LevelWatcherEndScreenTest, AGoodEditUnderTheLoseScreenShowsWhenTheLevelIsBack) {
  const std::string file = "templates/" + firstTemplate() + ".json";
  controller_->LoseLevel_Cmd();
  ASSERT_EQ(state(), GameState::LevelFailed);
  edit(file, withProbeChild(read(file)));
  // One second of frames gives the watcher time to notice the edit, so the zero below means that
  // it held back.
  run(WatchFramesPerSecond);
  EXPECT_EQ(watcher_->reloads(), 0) << "nothing reloads under the lose screen";
  EXPECT_EQ(state(), GameState::LevelFailed);

  GetParam().leave(*controller_);
  runUntil([this] { return named("WatchProbe") > 0 && state() == GameState::StartMenu; });
  EXPECT_EQ(state(), GameState::StartMenu) << "a reload from the start menu stays there";
  EXPECT_GE(named("WatchProbe"), 1);
  // A further second lets a surplus reload happen, which makes the count exact: 1 after the start
  // menu, still 0 after a retry.
  run(WatchFramesPerSecond);
  EXPECT_EQ(watcher_->reloads(), GetParam().reloads);
}

INSTANTIATE_TEST_SUITE_P(Exits, LevelWatcherEndScreenTest, ::testing::ValuesIn(EndScreenExits),
                         [](const ::testing::TestParamInfo<EndScreenExit>& param) { return std::string(param.param.name); });

// A file the watcher refused is still the file on disk: whatever loads the level next (a retry
// from the lose screen, or a reload the watcher put off under an end screen or the shop) must not
// let the broken file send the author on to the following level.
struct RefusedEditPath {
  const char* name;
  /// A good edit seen under the lose screen first, so that a reload is waiting.
  bool goodEditFirst;
  void (*leave)(GameController& controller);
};

const RefusedEditPath RefusedEditPaths[] = {
    {"RetryAfterARefusedEdit", false, [](GameController& c) { c.RestartLevel(false); }},
    {"WaitingReloadThenARefusedEdit", true, [](GameController& c) { c.StartMenu(); }},
};

void PrintTo(const RefusedEditPath& path, std::ostream* out) { *out << path.name; }

class LevelWatcherRefusedEditTest : public LevelWatcherTest, public ::testing::WithParamInterface<RefusedEditPath> {};

TEST_P(LevelWatcherRefusedEditTest, TheLevelInPlayStaysTheEditedOne) {
  const std::string good = read(scenePath_);
  controller_->LoseLevel_Cmd();
  ASSERT_EQ(state(), GameState::LevelFailed);
  if (GetParam().goodEditFirst) {
    edit(scenePath_, withObject(R"({"name": "WatchProbe"})"));
    run(WatchFramesPerSecond);
    ASSERT_EQ(watcher_->reloads(), 0) << "nothing reloads under the lose screen";
  }
  edit(scenePath_, good.substr(0, good.size() / 2));
  run(WatchFramesPerSecond);
  ASSERT_TRUE(onScreen("not JSON")) << watcher_->problem();

  GetParam().leave(*controller_);
  runUntil([this] { return state() == GameState::StartMenu; });
  run(WatchFramesPerSecond);
  EXPECT_EQ(controller_->GameModel()->Level, 0) << "the player was moved on past the level being edited";
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->path(), scenePath_) << "another level is in play";
  EXPECT_TRUE(onScreen(scenePath_)) << "the broken file is no longer named on screen: " << watcher_->problem();
}

INSTANTIATE_TEST_SUITE_P(Paths, LevelWatcherRefusedEditTest, ::testing::ValuesIn(RefusedEditPaths),
                         [](const ::testing::TestParamInfo<RefusedEditPath>& param) { return std::string(param.param.name); });

// The files of the shipped levels read clean, so a reload is never refused for what the check
// alone would call a problem.
TEST(SceneFileCheckTest, TheShippedContentReadsClean) {
  // This test runs without the fixture, so it registers the types itself before component names
  // are checked.
  registerGameTypes();
  const fs::path content = eng::Files::contentFolder();
  // Looks through the subfolders too and compares file names without their extension. A folder
  // that cannot be read ends the search as "not found" instead of throwing.
  auto templateExists = [&content](const std::string& name) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(content / "templates", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->path().stem() == name) return true;
    return false;
  };
  int files = 0;
  auto expectClean = [&](const fs::path& file, SceneFileCheck::Kind kind) {
    ++files;
    SceneFileReport report = SceneFileCheck::read(file, kind, file.string(), templateExists);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const std::string& p : report.problems) ADD_FAILURE() << p;
  };
  auto list = eng::Json::parse(*eng::Files::readText(content / "scenes/build.json"));
  ASSERT_TRUE(list);
  const eng::Json& scenes = list->get("scenes");
  for (size_t i = 0; i < scenes.size(); ++i) expectClean(content / scenes.at(i).asString(), SceneFileCheck::Kind::Scene);
  for (const auto& entry : fs::recursive_directory_iterator(content / "templates"))
    if (entry.path().extension() == ".json") expectClean(entry.path(), SceneFileCheck::Kind::Template);
  for (const auto& entry : fs::directory_iterator(content / "scenes/boot")) expectClean(entry.path(), SceneFileCheck::Kind::Include);
  // A wrong or nearly empty content folder would otherwise pass without much having been read.
  EXPECT_GT(files, 20);
}

// One way to break a file, with the message it should bring. The edit is a plain function pointer,
// so the lambdas in the table capture nothing and work on the text they are given.
struct BadEdit {
  const char* name;
  /// Which file: the level's scene, or the template of its first instance.
  bool scene;
  /// What the file's text becomes.
  std::string (*breakIt)(const std::string& text);
  /// What the message says, beside the file's name.
  const char* problem;
};

void PrintTo(const BadEdit& edit, std::ostream* out) { *out << edit.name; }

// Puts the object first in the scene's list and leaves the rest as it was, so the added object is
// the only thing wrong.
std::string withBadObject(const std::string& text, const std::string& object) {
  std::string out = text;
  size_t at = out.find('[', out.find("\"objects\""));
  return out.insert(at + 1, object + ",");
}

// The edits cover broken syntax and well-formed text with unknown names. Dropping three characters
// from a template takes its closing brace even when a line break follows it. The 'colour' case
// puts a key right behind the first brace: {"a":1} becomes {"colour": 1,"a":1}.
const BadEdit BadEdits[] = {
    {"SceneCutShort", true, [](const std::string& t) { return t.substr(0, t.size() / 2); }, "not JSON"},
    {"UnknownComponentType", true,
     [](const std::string& t) { return withBadObject(t, R"({"name": "Bad", "components": [{"type": "NoSuchComponent"}]})"); },
     "object 'Bad': unknown component type 'NoSuchComponent'"},
    {"UnknownField", true,
     [](const std::string& t) {
       // The value would suit a size, so the misspelt key is the only mistake.
       return withBadObject(t, R"({"name": "Bad", "components": [{"type": "BoxCollider", "sizee": [1, 1, 1]}]})");
     },
     "object 'Bad', component BoxCollider, field 'sizee': no such field"},
    {"MissingTemplate", true, [](const std::string& t) { return withBadObject(t, R"({"instance": "NoSuchTemplate"})"); },
     "no template named 'NoSuchTemplate'"},
    {"TemplateCutShort", false, [](const std::string& t) { return t.substr(0, t.size() - 3); }, "not JSON"},
    {"TemplateUnknownObjectKey", false, [](const std::string& t) { return "{\"colour\": 1," + t.substr(t.find('{') + 1); },
     "field 'colour': no such field"},
};

class LevelWatcherBadEditTest : public LevelWatcherTest, public ::testing::WithParamInterface<BadEdit> {};

TEST_P(LevelWatcherBadEditTest, IsReportedWhileTheLevelPlaysOnUntilTheFileIsPutRight) {
  const BadEdit& bad = GetParam();
  const std::string file = bad.scene ? scenePath_ : "templates/" + firstTemplate() + ".json";
  const std::string good = read(file);
  playAway();
  eng::Scene* before = level();
  eng::Ref<eng::SceneObject> beforeMark = levelMark();
  ASSERT_TRUE(beforeMark.isSet());

  eng::LogCapture log;
  edit(file, bad.breakIt(good));
  run(WatchFramesPerSecond);
  EXPECT_EQ(watcher_->reloads(), 0);
  EXPECT_EQ(level(), before) << "the last good level keeps running";
  EXPECT_NE(beforeMark.get(), nullptr) << "the last good level keeps running";
  EXPECT_EQ(state(), GameState::Game);
  EXPECT_GT(glm::length(groupCentre() - start_), 1.0f) << "the group was not sent back";
  bool logged = false;
  for (const std::string& line : log.texts(eng::LogLevel::Error))
    logged |= line.find(file + ": ") != std::string::npos && line.find(bad.problem) != std::string::npos;
  EXPECT_TRUE(logged) << "no error names " << file << " and '" << bad.problem << "'";
  EXPECT_TRUE(onScreen(file)) << watcher_->problem();
  EXPECT_TRUE(onScreen(bad.problem)) << watcher_->problem();

  // Reported once, not at every look.
  log.clear();
  run(WatchFramesPerSecond);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);

  // Put right, the level reloads and the message goes.
  edit(file, good);
  runUntil([this] { return watcher_->reloads() == 1 && state() == GameState::Game; });
  EXPECT_EQ(watcher_->reloads(), 1);
  EXPECT_TRUE(beforeMark.isDestroyed()) << "the level was not loaded again";
  EXPECT_NE(level(), nullptr);
  EXPECT_TRUE(watcher_->problem().empty()) << watcher_->problem();
  EXPECT_FALSE(onScreen(bad.problem));
  expectRestartedAtTheStart();
}

INSTANTIATE_TEST_SUITE_P(Edits, LevelWatcherBadEditTest, ::testing::ValuesIn(BadEdits),
                         [](const ::testing::TestParamInfo<BadEdit>& param) { return std::string(param.param.name); });

}  // namespace
