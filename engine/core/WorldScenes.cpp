// The world's scenes: build list, loads, unloads, the active scene, templates.
#include <algorithm>
#include <cassert>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

namespace eng {

namespace {
// Runs off the main thread for background loads, so it touches nothing of the world.
std::pair<std::optional<Json>, std::string> readSceneFile(const std::filesystem::path& file) {
  // The pair holds either a parsed document with an empty error, or no document and the reason.
  // Checking the shape here too means a caller that gets a document can hand it to instantiate
  // directly.
  ReadResult read = Files::readContent(file);
  if (!read) return {std::nullopt, read.error};
  std::string err;
  auto j = Json::parse(read.text, &err);
  if (!j) return {std::nullopt, "not JSON: " + err};
  if (std::string problem = SceneLoader::shapeProblem(*j); !problem.empty()) return {std::nullopt, problem};
  return {std::move(j), ""};
}
}  // namespace

void World::setBuildList(std::vector<std::string> paths) { impl_->buildList = std::move(paths); }
const std::vector<std::string>& World::buildList() const { return impl_->buildList; }

// The new list is built aside and moved in at the end, so a failed read, a parse error or one
// entry that is not a string leaves the previous build list as it was.
bool World::loadBuildList(const std::string& path) {
  ReadResult read = Files::readRegular(path, Files::MaxContentBytes);
  if (!read) {
    Log::error(path + ": cannot read the scene list: " + read.error);
    return false;
  }
  std::string err;
  auto json = Json::parse(read.text, &err);
  if (!json || !json->get("scenes").isArray()) {
    Log::error(path + ": the scene list is not {\"scenes\": [...]}" + (err.empty() ? "" : ": " + err));
    return false;
  }
  std::vector<std::string> list;
  const Json& scenes = json->get("scenes");
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes.at(i).isString()) {
      Log::error(path + ": scene " + std::to_string(i) + " of the list is not a path string");
      return false;
    }
    list.push_back(scenes.at(i).asString());
  }
  impl_->buildList = std::move(list);
  return true;
}

// The returned operation is never null. A bad index gives one that is already failed and done;
// otherwise the operation is shared with the queued load, and finishLoads fills in its scene and
// marks it done.
std::shared_ptr<SceneLoad> World::loadSceneAsync(int buildIndex) {
  Impl& m = *impl_;
  auto op = std::make_shared<SceneLoad>();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m.buildList.size())) {
    Log::error("no scene has the build index " + std::to_string(buildIndex));
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  // A copy, because the build list may be replaced before the load finishes.
  std::string path = m.buildList[static_cast<size_t>(buildIndex)];
  std::string refused;
  // The path is resolved on the calling thread. A refusal is not logged here but travels through
  // the future, so finishLoads reports it like a file that could not be read.
  std::optional<std::filesystem::path> full = Files::contentPath(path, &refused);
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the parse runs when finishLoads asks for it, a frame later.
  constexpr auto policy = std::launch::deferred;
#else
  constexpr auto policy = std::launch::async;
#endif
  // Captured by value: the task may run after this function has returned and its locals are gone.
  auto fut = std::async(policy, [full, refused]() -> std::pair<std::optional<Json>, std::string> {
    if (!full) return {std::nullopt, "the path " + refused};
    return readSceneFile(*full);
  });
  m.loads.push_back({buildIndex, path, std::move(fut), op, Time::frameCount_});
  return op;
}

void World::Impl::finishLoads() {
  // A background load becomes a scene on the first frame after its request, on the main thread.
  // Waiting for the parse here when it is late keeps headless runs frame-exact.
  for (size_t i = 0; i < loads.size();) {
    // A load requested in frame 10 is passed over while the count is 10 and taken from 11 on. The
    // index moves only here, since an erase below brings the next entry into slot i.
    if (loads[i].requestedFrame >= Time::frameCount_) {
      ++i;
      continue;
    }
    // Taken out of the queue before anything else runs: instantiate raises events and runs created
    // hooks, and one that calls loadSceneAsync grows this container. Such a new request carries
    // the current frame, so this pass skips it.
    PendingLoad load = std::move(loads[i]);
    loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
    // Blocks until the background parse is ready; with the deferred policy the parse itself runs
    // inside this call.
    auto [json, error] = load.parsed.get();
    if (!json) {
      Log::error(load.path + ": cannot load the scene: " + error);
      load.op->failed_ = true;
      load.op->done_ = true;
      continue;
    }
    std::filesystem::path p(load.path);
    // The scene is named after the file without folder or extension: "levels/Intro.json" becomes
    // "Intro". The operation turns done only after instantiate returns, so hooks run by the load
    // still see it as pending.
    load.op->scene_ = instantiate(std::make_unique<Scene>(p.stem().string(), load.path, load.buildIndex), *json, load.path);
    load.op->done_ = true;
  }
}

// The blocking counterpart of loadSceneAsync: the file is read, parsed and instantiated before it
// returns. On failure it logs the reason and returns null, with the scene list untouched.
Scene* World::loadScene(int buildIndex) {
  Impl& m = *impl_;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m.buildList.size())) {
    Log::error("no scene has the build index " + std::to_string(buildIndex));
    return nullptr;
  }
  std::string path = m.buildList[static_cast<size_t>(buildIndex)];
  std::string refused;
  std::optional<std::filesystem::path> full = Files::contentPath(path, &refused);
  auto [j, error] = full ? readSceneFile(*full) : std::pair<std::optional<Json>, std::string>{std::nullopt, "the path " + refused};
  if (!j) {
    Log::error(path + ": cannot load the scene: " + error);
    return nullptr;
  }
  return m.instantiate(std::make_unique<Scene>(std::filesystem::path(path).stem().string(), path, buildIndex), *j, path);
}

// The file argument is not opened; it serves as the scene's path and as the prefix of messages.
// The build index -1 marks a scene that did not come from the build list.
Scene* World::loadSceneFromText(std::string_view text, std::string name, std::string file) {
  std::string err;
  auto j = Json::parse(text, &err);
  if (!j) {
    Log::error(file + ": cannot load the scene: not JSON: " + err);
    return nullptr;
  }
  if (std::string problem = SceneLoader::shapeProblem(*j); !problem.empty()) {
    Log::error(file + ": cannot load the scene: " + problem);
    return nullptr;
  }
  return impl_->instantiate(std::make_unique<Scene>(name, file, -1), *j, file);
}

Scene* World::createScene(std::string name) {
  auto s = std::make_unique<Scene>(std::move(name), "", -1);
  // Must be set before setActiveScene below, which refuses a scene that is not loaded.
  s->loaded_ = true;
  Scene* raw = s.get();
  impl_->scenes.push_back(std::move(s));
  impl_->scenesChanged();
  if (!impl_->active) setActiveScene(raw);
  return raw;
}

// Shared last step of the loading functions. The scene joins the list, and becomes active if none
// was, before its objects are read, so their hooks already find it in the world. Listeners of
// activeSceneChanged therefore hear of it while the file's objects are still to come.
Scene* World::Impl::instantiate(std::unique_ptr<Scene> scene, const Json& root, const std::string& file) {
  Scene* raw = scene.get();
  raw->loaded_ = true;
  scenes.push_back(std::move(scene));
  scenesChanged();
  if (!active) {
    active = raw;
    self.activeSceneChanged.raise(nullptr, raw);
  }
  // The batch holds back created hooks until the whole file is loaded, so a hook can rely on
  // objects that come later in the file. Inside an outer batch they wait for that one to end.
  beginBatch();
  SceneLoader loader(self, *raw, file);
  loader.load(root);
  endBatch();
  return raw;
}

// Only queues the unload; finishUnloads does the work. A refused request returns an operation that
// is already done, so a caller waiting on it does not hang.
std::shared_ptr<AsyncOperation> World::unloadSceneAsync(Scene* scene) {
  Impl& m = *impl_;
  auto op = std::make_shared<SceneLoad>();
  op->scene_ = scene;
  bool known = std::any_of(m.scenes.begin(), m.scenes.end(), [scene](auto& s) { return s.get() == scene; });
  if (!scene || !known || !scene->loaded_) {
    // Already unloading, or never loaded here: nothing to do, but a caller expecting an unload
    // should hear why none happens.
    if (!scene) Log::warning("unloadSceneAsync: no scene given");
    else if (scene == m.kept.get()) Log::debug("unloadSceneAsync: the kept scene never unloads");
    else if (!known) Log::warning("unloadSceneAsync: the scene '" + scene->name() + "' is not loaded in this world");
    else Log::debug("unloadSceneAsync: the scene '" + scene->name() + "' is already unloading");
    op->done_ = true;
    return op;
  }
  m.unloads.push_back({scene, op});
  // Clearing the flag now makes a second request take the branch above, keeps setActiveScene from
  // choosing this scene, and stops unloadNow from picking it as the next active one.
  scene->loaded_ = false;
  return op;
}

void World::Impl::finishUnloads() {
  // The queue is moved out first, so an unload requested by a destroy hook lands in the emptied
  // queue and waits for the next call instead of changing the list being walked.
  auto list = std::move(unloads);
  unloads.clear();
  for (auto& u : list) {
    unloadNow(u.scene);
    u.op->done_ = true;
  }
  // Destroys asked for by the unloaded objects' hooks.
  if (!list.empty()) flushDestroys();
}

void World::Impl::unloadNow(Scene* s) {
  auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& x) { return x.get() == s; });
  if (it == scenes.end()) {
    // Queued twice is refused when asked, so a missing scene means the list was edited behind us.
    Log::error("unloading a scene the world does not hold");
    assert(false && "an unload queued for a scene not in the scene list");
    return;
  }
  // Its objects go first, so none of them hears the active scene move on; objects their destroy
  // hooks make in this scene go with it.
  for (int round = 0; round < MaxDestroyRounds && !s->roots_.empty(); ++round) {
    // Roots are collected as Refs because destroying one can change roots_ or take another
    // collected root with it; the check on get() skips those already gone. Objects added by hooks
    // are picked up in the next round, up to MaxDestroyRounds.
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : s->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
      if (SceneObject* o = r.get()) self.destroyNow(o);
  }
  if (!s->roots_.empty()) Log::error("scene '" + s->name() + "': destroy hooks kept adding objects; the rest is freed without hooks");
  if (active == s) {
    // The successor is the first scene in list order that is still loaded, or null. With A active
    // and both A and B queued for unload, C takes over directly and B is never active in between.
    Scene* next = nullptr;
    for (auto& other : scenes)
      if (other.get() != s && other->loaded_) {
        next = other.get();
        break;
      }
    // Active changes before the event, so listeners that ask the world get the new scene. The old
    // one is erased only afterwards, so the pointer they receive is still valid during the call.
    active = next;
    self.activeSceneChanged.raise(s, next);
  }
  // Looked up again because hooks and listeners may have added scenes since, which would
  // invalidate the first iterator.
  it = std::find_if(scenes.begin(), scenes.end(), [&](auto& x) { return x.get() == s; });
  if (it != scenes.end()) scenes.erase(it);
  scenesChanged();
}

size_t World::sceneCount() const { return impl_->scenes.size(); }
// The kept scene is not counted here or in sceneCount; an index past the end gives null.
Scene* World::sceneAt(size_t i) const { return i < impl_->scenes.size() ? impl_->scenes[i].get() : nullptr; }

// Lists the kept scene last, after the ordinary ones, so the result is one longer than sceneCount:
// two scenes give three entries.
std::vector<Scene*> World::sceneList() const {
  std::vector<Scene*> out;
  out.reserve(impl_->scenes.size() + 1);
  for (auto& s : impl_->scenes) out.push_back(s.get());
  out.push_back(impl_->kept.get());
  return out;
}

Scene* World::activeScene() const { return impl_->active; }
Scene& World::keptScene() { return *impl_->kept; }

bool World::setActiveScene(Scene* scene) {
  Impl& m = *impl_;
  if (!scene) {
    Log::warning("setActiveScene: no scene given");
    return false;
  }
  if (!scene->loaded_) {
    Log::warning("setActiveScene: the scene '" + scene->name() + "' is not loaded");
    return false;
  }
  // Choosing the scene that is already active succeeds without raising the event.
  if (scene == m.active) return true;
  Scene* prev = m.active;
  m.active = scene;
  activeSceneChanged.raise(prev, scene);
  return true;
}

// Takes ownership of the tree. The whole tree is assigned to the templates scene before its root
// joins that scene's roots; the returned pointer does not own it.
SceneObject* World::Impl::adoptTemplate(std::unique_ptr<SceneObject> root) {
  SceneObject* raw = root.get();
  raw->setSceneRecursive(templates.get());
  templates->roots_.push_back(std::move(root));
  return raw;
}

// Batches nest: with two open, the inner endBatch only lowers the depth from 2 to 1, and the outer
// one brings it to 0 and runs the hooks.
void World::Impl::beginBatch() { ++batchDepth; }

void World::Impl::endBatch() {
  // An unmatched end would hand half a scene's components their created hooks early.
  assert(batchDepth > 0 && "endBatch without beginBatch");
  if (batchDepth == 0) {
    Log::error("endBatch without a beginBatch");
    return;
  }
  if (--batchDepth == 0) {
    // The hooks run over a swapped-out list, because a hook may open a batch and add to the member
    // while this one is being walked.
    std::vector<Component*> list;
    list.swap(batch);
    createHooks(list);
    // The batch keeps its room for the next clone, unless a hook began a batch of its own.
    list.clear();
    if (batch.empty()) batch.swap(list);
  }
}

}  // namespace eng
