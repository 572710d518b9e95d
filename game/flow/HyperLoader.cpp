/*
 * Turns a level number into a list entry and swaps that entry's scene in over several frames. A
 * load starts unloading the old level scenes, waits for the new one, makes it active, and clears
 * InProcess a few frames later. Loading by level number moves on to later levels when one fails,
 * whereas loading by build index tries just the scene asked for. The list itself can be written to
 * and read from a JSON file, and a file that cannot be used leaves the current list in place.
 */
#include "game/flow/HyperLoader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/devtools/AssertAttribute.h"
#include "game/util/ListEx.h"

const eng::TypeInfo& HyperLoader::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperLoader>("HyperLoader")
                                      .base<Singleton<HyperLoader>>()
                                      .field<&HyperLoader::Levels>()
                                      .field<&HyperLoader::WorldIcons>()
                                      .field<&HyperLoader::DevLevel>()
                                      .field<&HyperLoader::LoadDevLevel>(AssertAttribute(AssertionConditionType::False))
                                      .field<&HyperLoader::AutoSaveOnUnload>()
                                      .field<&HyperLoader::InProcess>()
                                      .field<&HyperLoader::ExtraDelay>()
                                      .property<&HyperLoader::loadedLevel>()
                                      .done();
  return t;
}

void HyperLoader::LoadLevel(int32_t level, std::function<void()> callback) { startRoutine(LoadLevelCo(level, std::move(callback))); }

void HyperLoader::LoadLevelByIndex(int32_t index) { startRoutine(LoadLevelCo(index, {})); }

void HyperLoader::Restart() { startRoutine(LoadLevelCo(loadedLevel_, {})); }

// The callback runs only after a level has loaded. When none can be, failWholeList raises
// LevelListFailedEvent instead, so a caller that must react to failure has to listen for that.
eng::Routine HyperLoader::LoadLevelCo(int32_t level, std::function<void()> callback) {
  InProcess = true;
  co_await eng::endOfFrame();

  loadedLevel_ = level;
  // This first lookup only rejects an empty list or a number outside it, even when the developer
  // level is to be loaded; the loop below looks the entry up again for each candidate.
  std::optional<SceneWrapper> entry = findSceneByLevelIx(level);
  if (!entry) {
    failWholeList("cannot load level " + std::to_string(level) + ": " +
                  (Levels.empty() ? "the level list is empty" : "the level maps outside the level list"));
    co_return;
  }
  std::optional<SceneWrapper> dev;
  if (LoadDevLevel) {
    auto it = std::find_if(Levels.begin(), Levels.end(), [this](const SceneWrapper& w) { return w.ix == DevLevel; });
    if (it == Levels.end()) {
      failWholeList("cannot load level " + std::to_string(level) + ": no entry of the level list has the developer level " +
                    std::to_string(DevLevel));
      co_return;
    }
    // A copy, because the routine waits across frames and an iterator would dangle if Levels were
    // replaced meanwhile.
    dev = *it;
  }
  // A level that cannot load must not leave the game waiting on the loading screen: the levels
  // that follow are tried in turn, each entry of the list at most once.
  eng::World& w = eng::world();
  eng::Scene* scene = nullptr;
  int64_t tried = 0;
  // The developer level gets one attempt, since every further candidate would give the same entry.
  const int64_t attempts = dev ? 1 : static_cast<int64_t>(Levels.size());
  // The candidate is 64 bits wide so that stepping past INT32_MAX ends the loop instead of
  // overflowing. A continue still counts as a try.
  for (int64_t candidate = level; tried < attempts && candidate <= INT32_MAX; ++candidate, ++tried) {
    entry = dev ? dev : findSceneByLevelIx(static_cast<int32_t>(candidate));
    if (!entry) break;  // nothing cycles, so every later number maps outside the list too
    const std::string what = "level " + std::to_string(candidate) + " (" + entry->scene + ")";
    int32_t buildIndex = entry->ix;
    if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(w.buildList().size())) {
      eng::Log::error("cannot load " + what + ": the build list has no scene " + std::to_string(buildIndex));
      continue;
    }
    if (buildIndex == 0) {
      // Loaded as a level, the boot scene would make the game over again beside the running one,
      // and its loader would load it again, for ever.
      eng::Log::error("cannot load " + what + ": build index 0 is the boot scene, not a level");
      continue;
    }
    // Comes after the index checks, so an entry refused for its build index does not take down the
    // scene that is up.
    UnloadActiveLevels();
    auto op = w.loadSceneAsync(buildIndex);
    co_await eng::until(op);
    if (op->failed() || !op->scene()) {
      eng::Log::error("cannot load " + what + ": its scene did not load");
      continue;
    }
    scene = op->scene();
    if (candidate != level) {
      eng::Log::warning("level " + std::to_string(level) + " could not be loaded; level " + std::to_string(candidate) +
                        " is played instead");
      // Restart reads this number, so it replays the substitute and not the level that failed.
      loadedLevel_ = static_cast<int32_t>(candidate);
    }
    break;
  }
  if (!scene) {
    failWholeList("no level from level " + std::to_string(level) + " on could be loaded (" + std::to_string(tried) + " tried)");
    co_return;
  }

  w.setActiveScene(scene);
  loadedLevelScene_ = scene;
  currentLevel_ = entry;
  // InProcess stays true for three more frame ends after the scene is active. The callback comes
  // one frame end later still, with the current level and its scene already recorded.
  co_await eng::endOfFrame();
  co_await eng::endOfFrame();
  co_await eng::endOfFrame();
  InProcess = false;
  co_await eng::endOfFrame();
  if (callback) callback();
}

void HyperLoader::failWholeList(const std::string& why) {
  eng::Log::error(why + "; the game cannot go on");
  // Both flags are settled before the event, so a listener that reads them sees that loading has
  // ended and failed. Nothing here sets levelListFailed_ back to false.
  InProcess = false;
  levelListFailed_ = true;
  LevelListFailedEvent.raise();
}

eng::Routine HyperLoader::LoadLevelByIx(int32_t buildIndex) {
  eng::World& w = eng::world();
  // Checked before any field is touched: a refused index leaves the running level and its records
  // as they were.
  if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(w.buildList().size())) {
    eng::Log::error("cannot load the scene with build index " + std::to_string(buildIndex) + ": it is not in the build list");
    co_return;
  }
  InProcess = true;
  loadedLevel_ = buildIndex;
  UnloadActiveLevels();
  auto op = w.loadSceneAsync(buildIndex);
  co_await eng::until(op);
  if (op->failed() || !op->scene()) {
    eng::Log::error("cannot load the scene with build index " + std::to_string(buildIndex));
    co_return;
  }
  w.setActiveScene(op->scene());
  loadedLevelScene_ = op->scene();
  // A scene can be in the build list without being in Levels; CurrentLevel() is then null. If
  // several entries share the index, the first one counts.
  auto it = std::find_if(Levels.begin(), Levels.end(), [buildIndex](const SceneWrapper& e) { return e.ix == buildIndex; });
  if (it != Levels.end()) currentLevel_ = *it;
  else currentLevel_.reset();
  co_await eng::endOfFrame();
  co_await eng::endOfFrame();
  co_await eng::endOfFrame();
  InProcess = false;
  co_await eng::endOfFrame();
}

eng::Routine HyperLoader::LoadBonusLevel(int32_t worldNumber) {
  auto it =
      std::find_if(Levels.begin(), Levels.end(), [worldNumber](const SceneWrapper& e) { return e.bonus && e.world == worldNumber; });
  if (it == Levels.end()) {
    eng::Log::error("cannot load the bonus level of world " + std::to_string(worldNumber) +
                    ": the level list has no bonus entry for it");
    co_return;
  }
  // Awaited rather than started, so whoever waits on this routine resumes only when the inner load
  // has ended.
  co_await LoadLevelByIx(it->ix);
}

void HyperLoader::UnloadActiveLevels() {
  eng::World& w = eng::world();
  // The level's scene is freed at the end of the frame: until the next one is up there is none.
  loadedLevelScene_ = nullptr;
  for (size_t index = 0; index < w.sceneCount(); ++index) {
    eng::Scene* s = w.sceneAt(index);
    // The boot scene is recognised by "Boot" anywhere in its path, not just at the start. A level
    // whose path contains that text would therefore stay loaded too. Scenes still loading are
    // passed over.
    if (s->path().find(bootScenePrefix) == std::string::npos && s->isLoaded()) w.unloadSceneAsync(s);
  }
}

std::optional<SceneWrapper> HyperLoader::findSceneByLevelIx(int32_t levelIx) const {
  std::vector<SceneWrapper> all = Levels;
  // Level numbers follow the order field, not the position in Levels; entries with equal order
  // keep their list sequence. The mapping below needs the cycling entries to sort last, because it
  // uses only how many there are.
  std::stable_sort(all.begin(), all.end(), [](const SceneWrapper& a, const SceneWrapper& b) { return a.order < b.order; });
  int64_t n = static_cast<int64_t>(all.size());
  int64_t c = std::count_if(all.begin(), all.end(), [](const SceneWrapper& e) { return e.cycle; });
  int64_t s = n - c;
  int64_t i = levelIx;
  // The last c positions repeat; % truncates toward zero, so r keeps the sign of levelIx - s.
  if (c > 0) i = s + (static_cast<int64_t>(levelIx) - s) % c;
  // Without cycling entries the number is used as it is, so the first level past the end finds
  // nothing.
  if (i < 0 || i >= n) return std::nullopt;
  return all[static_cast<size_t>(i)];
}

int32_t HyperLoader::findNextWorldIx(int32_t currentWorldIx) const {
  // The set drops repeated worlds and sorts them ascending, which fixes the sequence the worlds
  // are stepped through.
  std::set<int32_t> worlds;
  for (auto& e : Levels)
    if (e.cycle) worlds.insert(e.world);
  std::vector<int32_t> sorted(worlds.begin(), worlds.end());
  if (sorted.empty()) return currentWorldIx;
  return ListEx::GetNextInLoop(sorted, currentWorldIx);
}

std::string HyperLoader::levelListPath() { return eng::Files::contentFolder().string() + "/Resources/levels.json"; }

void HyperLoader::saveLevelList() const {
  eng::Json items = eng::Json::array();
  for (auto& e : Levels) items.push(eng::writeFields(&e, SceneWrapper::staticType()));
  eng::Json root = eng::Json::object();
  root.set("Items", std::move(items));
  std::filesystem::path path = levelListPath();
  // The content folder as shipped has no Resources folder; the list would otherwise never be written.
  std::error_code ec;
  // A folder that already exists is no error, and with ec passed a failure is reported there
  // instead of thrown.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    eng::Log::error(path.string() + ": the level list is not saved: its folder cannot be made (" + ec.message() + ")");
    return;
  }
  eng::FileWriter::shared().write(path, root.dump(2));
}

void HyperLoader::loadLevelList() {
  std::string path = levelListPath();
  eng::ReadResult read = eng::Files::readRegular(path, eng::Files::MaxContentBytes);
  // No file is a normal case: the list from the scene stays, without a message.
  if (read.status == eng::ReadResult::Status::Missing) return;
  if (!read) {
    eng::Log::error(path + ": the level list cannot be read (" + read.error + "); the list in the scene is kept");
    return;
  }
  std::string err;
  auto json = eng::Json::parse(read.text, &err);
  if (!json || !json->isObject() || !json->get("Items").isArray()) {
    eng::Log::error(path + ": the level list is damaged (" + (err.empty() ? "expected {\"Items\": [...]}" : err) +
                    "); the list in the scene is kept");
    return;
  }
  const eng::Json& items = json->get("Items");
  std::vector<SceneWrapper> list(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // A field that cannot be read costs a warning, not the entry, so the entries after it keep
    // their positions and level numbers.
    auto errors = eng::readFields(&list[i], SceneWrapper::staticType(), items.at(i), eng::plainDataContext());
    for (auto& e : errors) eng::Log::warning(path + ": entry " + std::to_string(i) + ", " + e);
  }
  // Replaced only once the whole file has been read; each earlier return leaves the old list
  // whole.
  Levels = std::move(list);
  // Position in the file decides the level sequence: an order value read from the file is
  // overwritten, so the third item always gets order 2.
  for (size_t i = 0; i < Levels.size(); ++i) Levels[i].order = static_cast<int32_t>(i);
}
