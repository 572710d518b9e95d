#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <future>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"

namespace eng {

namespace {
World* g_current = nullptr;

enum WaitKind { NextFrame = 0, GameTime = 1, RealTime = 2, Condition = 3 };

bool orderLess(const Component* a, const Component* b) {
  int oa = a->type().executionOrder(), ob = b->type().executionOrder();
  if (oa != ob) return oa < ob;
  return a->creationSequence() < b->creationSequence();
}
}  // namespace

struct World::Impl {
  std::vector<WorldSystem*> systems;
  std::vector<Component*> added;
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Object>> destroyQueue;
  struct TopRoutine {
    Routine::Handle handle;
    Component* owner;
    std::shared_ptr<RoutineState> state;
  };
  std::vector<TopRoutine> routines;
  struct Wait {
    std::coroutine_handle<> handle;
    std::shared_ptr<RoutineState> state;
    int kind = NextFrame;
    double until = 0;
    int64_t issuedFrame = 0;
    std::function<bool()> condition;
  };
  std::vector<Wait> endOfFrame;
  std::vector<Wait> timed;
  struct PendingLoad {
    int buildIndex;
    std::string path;
    std::future<std::pair<std::optional<Json>, std::string>> parsed;
    std::shared_ptr<SceneLoad> op;
    int64_t requestedFrame;
  };
  std::vector<PendingLoad> loads;
  struct PendingUnload {
    Scene* scene;
    std::shared_ptr<SceneLoad> op;
  };
  std::vector<PendingUnload> unloads;
  uint64_t sequence = 0;
  bool orderDirty = false;
  double accumulator = 0;
  int passDepth = 0;
  int batchDepth = 0;
  std::vector<Component*> batch;
  std::unique_ptr<Scene> templateScene;
};

World::World() : impl_(std::make_unique<Impl>()) {
  g_current = this;
  Time::reset();
  kept_ = std::make_unique<Scene>("KeptAcrossLoads", "", -1);
  kept_->loaded_ = true;
  impl_->templateScene = std::make_unique<Scene>("Templates", "", -1);
  input_ = std::make_unique<Input>();
  haptics_ = std::make_unique<Haptics>();
  audio_ = std::make_unique<AudioBackend>();
  assets_ = std::make_unique<Assets>(*this);
}

World::~World() {
  // Hooks of a world being torn down must not reach into half-freed scenes: free without hooks.
  for (auto& r : impl_->routines) r.handle.destroy();
  impl_->routines.clear();
  impl_->timed.clear();
  impl_->endOfFrame.clear();
  for (auto& l : impl_->loads)
    if (l.parsed.valid()) l.parsed.wait();
  ordered_.clear();
  scenes_.clear();
  kept_.reset();
  assets_.reset();
  impl_->templateScene.reset();
  if (g_current == this) g_current = nullptr;
}

World& World::current() {
  assert(g_current && "no world exists");
  return *g_current;
}

bool World::exists() { return g_current != nullptr; }

void World::setPhysicsStep(float seconds) { Time::physicsStep_ = seconds > 0 ? seconds : 0.02f; }

void World::addSystem(WorldSystem* s) { impl_->systems.push_back(s); }
void World::removeSystem(WorldSystem* s) { std::erase(impl_->systems, s); }

void World::setHaptics(std::unique_ptr<Haptics> h) { haptics_ = std::move(h); }
void World::setAudio(std::unique_ptr<AudioBackend> a) { audio_ = std::move(a); }

// ---------------------------------------------------------------------------------------------
// Component bookkeeping

void World::registerComponent(Component* c) {
  c->sequence_ = ++impl_->sequence;
  SceneObject& o = c->object();
  if (o.scene_ == impl_->templateScene.get() || !o.scene_) return;
  if (impl_->batchDepth > 0) {
    impl_->batch.push_back(c);
    return;
  }
  createHooks({c});
}

void World::createHooks(const std::vector<Component*>& list) {
  std::vector<Ref<Component>> refs;
  std::vector<Component*> sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(), orderLess);
  for (Component* c : sorted) refs.emplace_back(c);
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->created_ || !c->object().activeInHierarchy() || c->object().scene_ == impl_->templateScene.get()) continue;
    c->created_ = true;
    impl_->added.push_back(c);
    impl_->orderDirty = true;
    impl_->pendingStart.emplace_back(c);
    c->onCreated();
    if (r.get() && c->enabled_ && c->object().activeInHierarchy() && !c->enabledNotified_) {
      c->enabledNotified_ = true;
      c->onEnabled();
    }
  }
}

void World::objectActivated(SceneObject* o) {
  if (o->scene_ == impl_->templateScene.get()) return;
  std::vector<Component*> fresh;
  std::vector<Ref<Component>> wake;
  for (Component* c : o->getAllInChildren<Component>(false)) {
    if (!c->created_) fresh.push_back(c);
    else if (c->enabled_ && !c->enabledNotified_) wake.emplace_back(c);
  }
  if (impl_->batchDepth > 0) {
    impl_->batch.insert(impl_->batch.end(), fresh.begin(), fresh.end());
  } else {
    createHooks(fresh);
  }
  for (auto& r : wake) {
    Component* c = r.get();
    if (!c || !c->object().activeInHierarchy() || c->enabledNotified_) continue;
    c->enabledNotified_ = true;
    c->onEnabled();
    if (!c->started_) impl_->pendingStart.emplace_back(c);
  }
}

void World::objectDeactivated(SceneObject* o) {
  std::vector<Ref<Component>> list;
  for (Component* c : o->getAllInChildren<Component>(true))
    if (c->enabledNotified_) list.emplace_back(c);
  for (auto& r : list) {
    Component* c = r.get();
    if (!c || !c->enabledNotified_) continue;
    c->enabledNotified_ = false;
    c->onDisabled();
  }
}

void World::componentEnabledChanged(Component* c) {
  if (!c->created_) {
    if (c->enabled_ && c->object().activeInHierarchy() && c->object().scene_ != impl_->templateScene.get()) createHooks({c});
    return;
  }
  bool shouldBe = c->enabled_ && c->object().activeInHierarchy();
  if (shouldBe && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    c->onEnabled();
    if (!c->started_) impl_->pendingStart.emplace_back(c);
  } else if (!shouldBe && c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->onDisabled();
  }
}

void World::sortIfNeeded() {
  if (!impl_->orderDirty) return;
  std::erase(ordered_, nullptr);
  std::erase_if(impl_->added, [](Component* c) { return c->destroyedNotified_; });
  std::stable_sort(impl_->added.begin(), impl_->added.end(), orderLess);
  size_t mid = ordered_.size();
  ordered_.insert(ordered_.end(), impl_->added.begin(), impl_->added.end());
  std::inplace_merge(ordered_.begin(), ordered_.begin() + static_cast<std::ptrdiff_t>(mid), ordered_.end(), orderLess);
  impl_->added.clear();
  impl_->orderDirty = false;
}

void World::runStarts() {
  for (int guard = 0; guard < 64 && !impl_->pendingStart.empty(); ++guard) {
    std::vector<Ref<Component>> list;
    list.swap(impl_->pendingStart);
    std::vector<Component*> live;
    for (auto& r : list)
      if (Component* c = r.get()) live.push_back(c);
    std::stable_sort(live.begin(), live.end(), orderLess);
    std::vector<Ref<Component>> refs(live.begin(), live.end());
    bool progressed = false;
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c || c->started_) continue;
      if (!c->enabled_ || !c->object().activeInHierarchy() || c->isBeingDestroyed()) {
        // Not now; it starts when it is switched on.
        continue;
      }
      c->started_ = true;
      progressed = true;
      c->onBeforeFirstFrame();
    }
    if (!progressed) break;
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::runFrame(float frameSeconds, float realSeconds) {
  if (frameSeconds < 0) frameSeconds = 0;
  auto eachEligible = [](std::vector<Component*>& ordered, auto f) {
    size_t n = ordered.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = ordered[i];
      if (!c || !c->started_ || !c->enabledNotified_ || c->isBeingDestroyed()) continue;
      f(c);
    }
  };
  Time::frameCount_++;
  Time::frameTime_ = frameSeconds * Time::timeScale_;
  Time::realFrameTime_ = realSeconds;
  Time::gameTime_ += Time::frameTime_;
  Time::realTime_ += realSeconds;

  // Background scene loads whose parse has finished become scenes now, on the main thread.
  for (size_t i = 0; i < impl_->loads.size();) {
    auto& l = impl_->loads[i];
    if (l.requestedFrame < Time::frameCount_ &&
        l.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      auto [json, error] = l.parsed.get();
      auto op = l.op;
      std::string path = l.path;
      int index = l.buildIndex;
      impl_->loads.erase(impl_->loads.begin() + static_cast<std::ptrdiff_t>(i));
      if (!json) {
        Log::error(path + ": cannot load the scene: " + error);
        op->failed_ = true;
        op->done_ = true;
        continue;
      }
      std::filesystem::path p(path);
      op->scene_ = instantiate(std::make_unique<Scene>(p.stem().string(), path, index), *json, path);
      op->done_ = true;
    } else {
      ++i;
    }
  }

  ++impl_->passDepth;
  runStarts();
  sortIfNeeded();

  impl_->accumulator += Time::frameTime_;
  float step = Time::physicsStep_;
  int steps = 0;
  while (impl_->accumulator >= step - 1e-9 && steps < maxSteps_) {
    impl_->accumulator -= step;
    ++steps;
    eachEligible(ordered_, [](Component* c) { c->onPhysicsStep(); });
    for (WorldSystem* s : impl_->systems) s->physicsStep(step);
    runStarts();
    sortIfNeeded();
  }
  if (steps == maxSteps_) impl_->accumulator = std::min<double>(impl_->accumulator, step);

  runStarts();
  sortIfNeeded();
  eachEligible(ordered_, [](Component* c) { c->onFrame(); });
  for (WorldSystem* s : impl_->systems) s->frame(Time::frameTime_);
  resumeWaits();
  runStarts();
  sortIfNeeded();
  eachEligible(ordered_, [](Component* c) { c->onAfterFrame(); });
  for (WorldSystem* s : impl_->systems) s->afterFrame();
  for (WorldSystem* s : impl_->systems) s->render();
  resumeEndOfFrame();
  --impl_->passDepth;

  flushDestroys();

  for (auto& u : impl_->unloads) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == u.scene; });
    if (it != scenes_.end()) {
      Scene* s = it->get();
      std::vector<Component*> hooks;
      while (!s->roots_.empty()) {
        SceneObject* root = s->roots_.back().get();
        destroyNow(root);
      }
      if (active_ == s) {
        Scene* prev = active_;
        active_ = nullptr;
        for (auto& other : scenes_)
          if (other.get() != s) {
            active_ = other.get();
            break;
          }
        activeSceneChanged.raise(prev, active_);
      }
      scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [&](auto& x) { return x.get() == s; }));
    }
    u.op->done_ = true;
  }
  impl_->unloads.clear();

  // Finished top-level routines give back their frames.
  for (size_t i = 0; i < impl_->routines.size();) {
    if (impl_->routines[i].state->finished) {
      impl_->routines[i].handle.destroy();
      impl_->routines.erase(impl_->routines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void World::resumeWaits() {
  std::vector<Impl::Wait> list;
  list.swap(impl_->timed);
  std::vector<Impl::Wait> keep;
  for (auto& w : list) {
    if (!w.state->alive) continue;
    bool ready = false;
    switch (w.kind) {
      case NextFrame: ready = w.issuedFrame < Time::frameCount_; break;
      case GameTime: ready = Time::gameTime_ >= w.until; break;
      case RealTime: ready = Time::realTime_ >= w.until; break;
      case Condition: ready = w.condition(); break;
    }
    if (ready) {
      w.handle.resume();
    } else {
      keep.push_back(std::move(w));
    }
  }
  // Waits added while resuming went into impl_->timed; keep the older ones first.
  keep.insert(keep.end(), std::make_move_iterator(impl_->timed.begin()), std::make_move_iterator(impl_->timed.end()));
  impl_->timed.swap(keep);
}

void World::resumeEndOfFrame() {
  // Waits started during this phase land in the fresh list and end at the end of the next frame.
  std::vector<Impl::Wait> list;
  list.swap(impl_->endOfFrame);
  for (auto& w : list)
    if (w.state->alive) w.handle.resume();
}

void World::enqueueEndOfFrame(std::coroutine_handle<> h, std::shared_ptr<RoutineState> s) {
  impl_->endOfFrame.push_back({h, std::move(s), 0, 0, Time::frameCount_, {}});
}

void World::enqueueTimed(std::coroutine_handle<> h, std::shared_ptr<RoutineState> s, int kind, double until,
                         std::function<bool()> condition) {
  impl_->timed.push_back({h, std::move(s), kind, until, Time::frameCount_, std::move(condition)});
}

void World::adoptRoutine(Routine::Handle h, Component* owner) {
  auto state = h.promise().state;
  state->owner = Ref<Component>(owner);
  state->ownerName = owner ? owner->name() + " (" + owner->type().name() + ")" : "";
  impl_->routines.push_back({h, owner, state});
  h.resume();
}

void World::stopRoutines(Component* owner) {
  for (size_t i = 0; i < impl_->routines.size();) {
    if (impl_->routines[i].owner == owner) {
      auto h = impl_->routines[i].handle;
      impl_->routines.erase(impl_->routines.begin() + static_cast<std::ptrdiff_t>(i));
      h.destroy();
    } else {
      ++i;
    }
  }
}

namespace detail {
void waitEndOfFrame(Resume h, std::shared_ptr<RoutineState> s) { world().enqueueEndOfFrame(h, std::move(s)); }
void waitNextFrame(Resume h, std::shared_ptr<RoutineState> s) { world().enqueueTimed(h, std::move(s), NextFrame, 0, {}); }
void waitGameSeconds(Resume h, std::shared_ptr<RoutineState> s, double seconds) {
  world().enqueueTimed(h, std::move(s), GameTime, Time::gameTime() + seconds, {});
}
void waitRealSeconds(Resume h, std::shared_ptr<RoutineState> s, double seconds) {
  world().enqueueTimed(h, std::move(s), RealTime, Time::realTime() + seconds, {});
}
void waitUntil(Resume h, std::shared_ptr<RoutineState> s, std::function<bool()> condition) {
  world().enqueueTimed(h, std::move(s), Condition, 0, std::move(condition));
}
}  // namespace detail

void World::notifyFocus(bool focused) {
  sortIfNeeded();
  std::vector<Ref<Component>> refs(ordered_.begin(), ordered_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->enabledNotified_) c->onFocusChanged(focused);
}

void World::notifyQuit() {
  sortIfNeeded();
  std::vector<Ref<Component>> refs(ordered_.begin(), ordered_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->enabledNotified_) c->onQuit();
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject* World::createObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(obj));
  } else {
    Scene* s = active_ ? active_ : kept_.get();
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
  }
  return raw;
}

void World::keepAcrossLoads(SceneObject* o) {
  while (o->parent_) o = o->parent_;
  if (o->scene_ == kept_.get()) return;
  auto& from = o->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [o](auto& p) { return p.get() == o; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  o->setSceneRecursive(kept_.get());
  kept_->roots_.push_back(std::move(self));
}

namespace {
struct TreeMap : CloneMap {
  std::unordered_map<Object*, Object*> map;
  Object* remap(Object* s) const override {
    auto it = map.find(s);
    return it == map.end() ? s : it->second;
  }
};
}  // namespace

std::unique_ptr<SceneObject> World::copyTree(const SceneObject& src, std::unordered_map<Object*, Object*>& map,
                                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto dst = std::make_unique<SceneObject>(src.name());
  dst->active_ = src.active_;
  dst->setLayer(src.layer());
  dst->setLocalPosition(src.localPosition());
  dst->setLocalRotation(src.localRotation());
  dst->setLocalScale(src.localScale());
  map[const_cast<SceneObject*>(&src)] = dst.get();
  for (auto& c : src.components()) {
    auto made = c->type().create();
    auto* comp = dynamic_cast<Component*>(made.get());
    if (!comp) {
      Log::error("cannot copy the component " + c->type().name() + " of " + src.name() + ": the type cannot be created");
      continue;
    }
    made.release();
    map[c.get()] = comp;
    pairs.emplace_back(c.get(), comp);
    comp->object_ = dst.get();
    dst->components_.push_back(std::unique_ptr<Component>(comp));
  }
  for (size_t i = 0; i < src.childCount(); ++i) {
    auto child = copyTree(*src.child(i), map, pairs);
    child->parent_ = dst.get();
    dst->children_.push_back(std::move(child));
  }
  return dst;
}

SceneObject* World::clone(const SceneObject& source, SceneObject* parent) {
  return cloneInto(source, parent ? parent->scene_ : (active_ ? active_ : kept_.get()), parent);
}

SceneObject* World::cloneIntoScene(const SceneObject& source, Scene& scene) { return cloneInto(source, &scene, nullptr); }

SceneObject* World::cloneInto(const SceneObject& source, Scene* scene, SceneObject* parent) {
  TreeMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  auto tree = copyTree(source, map.map, pairs);
  for (auto& [src, dst] : pairs) {
    const TypeInfo& t = src->type();
    void* d = t.view(dst).ptr;
    const void* s = t.view(const_cast<Component*>(src)).ptr;
    for (const FieldInfo* f : t.fields())
      if (f->copy) f->copy(d, s, map);
    dst->enabled_ = src->enabled_;
  }
  SceneObject* raw = tree.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(tree));
    raw->setSceneRecursive(parent->scene_);
  } else {
    raw->setSceneRecursive(scene);
    scene->roots_.push_back(std::move(tree));
  }
  std::vector<Component*> fresh;
  for (auto& [src, dst] : pairs) {
    dst->sequence_ = ++impl_->sequence;
    fresh.push_back(dst);
  }
  if (raw->scene_ == impl_->templateScene.get()) return raw;
  if (impl_->batchDepth > 0) impl_->batch.insert(impl_->batch.end(), fresh.begin(), fresh.end());
  else createHooks(fresh);
  return raw;
}

SceneObject* World::clone(const SceneObject& source, const Vec3& position, const Quat& rotation) {
  // Placed before the hooks run, so created hooks see where the copy stands.
  ++impl_->batchDepth;
  SceneObject* o = clone(source, nullptr);
  o->setPosition(position);
  o->setRotation(rotation);
  --impl_->batchDepth;
  if (impl_->batchDepth == 0) {
    std::vector<Component*> list;
    list.swap(impl_->batch);
    createHooks(list);
  }
  return o;
}

void World::destroy(Object* object) {
  if (!object) return;
  if (auto* o = dynamic_cast<SceneObject*>(object)) {
    if (o->destroying_) return;
    o->destroying_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroying_) return;
    c->destroying_ = true;
  }
  impl_->destroyQueue.emplace_back(object);
}

void World::flushDestroys() {
  for (int guard = 0; guard < 16 && !impl_->destroyQueue.empty(); ++guard) {
    std::vector<Ref<Object>> list;
    list.swap(impl_->destroyQueue);
    for (auto& r : list)
      if (Object* o = r.get()) destroyNow(o);
  }
}

void World::destroyTree(SceneObject* o, std::vector<Component*>& hooks) {
  for (auto& c : o->components_) hooks.push_back(c.get());
  for (auto& ch : o->children_) destroyTree(ch.get(), hooks);
}

void World::destroyNow(Object* object) {
  if (!object) return;
  std::vector<Component*> list;
  SceneObject* obj = dynamic_cast<SceneObject*>(object);
  Component* single = nullptr;
  if (obj) {
    obj->destroying_ = true;
    destroyTree(obj, list);
  } else if ((single = dynamic_cast<Component*>(object))) {
    single->destroying_ = true;
    list.push_back(single);
  } else {
    return;
  }
  std::vector<Ref<Component>> refs(list.begin(), list.end());
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->destroyedNotified_) continue;
    c->destroyedNotified_ = true;
    if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->onDisabled();
    }
    if (c->created_) c->onDestroyed();
  }
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c) continue;
    stopRoutines(c);
    for (WorldSystem* s : impl_->systems) s->objectDestroyed(*c);
    auto it = std::find(ordered_.begin(), ordered_.end(), c);
    if (it != ordered_.end()) *it = nullptr;
    std::erase(impl_->added, c);
    std::erase(impl_->batch, c);
  }
  impl_->orderDirty = true;
  if (single) {
    auto& comps = single->object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [single](auto& p) { return p.get() == single; });
    if (it != comps.end()) comps.erase(it);
    return;
  }
  if (!Ref<SceneObject>(obj).get()) return;  // a hook already freed it
  for (WorldSystem* s : impl_->systems) s->objectDestroyed(*obj);
  freeObject(obj);
}

void World::freeObject(SceneObject* o) {
  auto& from = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [o](auto& p) { return p.get() == o; });
  if (it != from.end()) from.erase(it);
}

std::vector<Component*> World::allComponents(bool includeInactive) const { return findAll<Component>(includeInactive); }

size_t World::liveObjectCount() const {
  size_t n = 0;
  for (Scene* s : sceneList()) n += s->allObjects().size();
  return n;
}

size_t World::liveComponentCount() const { return allComponents(true).size(); }

// ---------------------------------------------------------------------------------------------
// Scenes

void World::setBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }

bool World::loadBuildList(const std::string& path) {
  auto text = Files::readText(path);
  if (!text) {
    Log::error(path + ": cannot read the scene list");
    return false;
  }
  std::string err;
  auto json = Json::parse(*text, &err);
  if (!json || !json->get("scenes").isArray()) {
    Log::error(path + ": the scene list is not {\"scenes\": [...]}" + (err.empty() ? "" : ": " + err));
    return false;
  }
  std::vector<std::string> list;
  for (size_t i = 0; i < json->get("scenes").size(); ++i) list.push_back(json->get("scenes").at(i).asString());
  buildList_ = std::move(list);
  return true;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(int buildIndex) {
  auto op = std::make_shared<SceneLoad>();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::error("no scene has the build index " + std::to_string(buildIndex));
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  std::string path = buildList_[static_cast<size_t>(buildIndex)];
  std::filesystem::path full = Files::contentFolder() / path;
  auto fut = std::async(std::launch::async, [full]() -> std::pair<std::optional<Json>, std::string> {
    auto text = Files::readText(full);
    if (!text) return {std::nullopt, "the file is missing or unreadable"};
    std::string err;
    auto j = Json::parse(*text, &err);
    if (!j) return {std::nullopt, "not JSON: " + err};
    return {std::move(j), ""};
  });
  impl_->loads.push_back({buildIndex, path, std::move(fut), op, Time::frameCount_});
  return op;
}

Scene* World::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::error("no scene has the build index " + std::to_string(buildIndex));
    return nullptr;
  }
  std::string path = buildList_[static_cast<size_t>(buildIndex)];
  auto text = Files::readText(Files::contentFolder() / path);
  if (!text) {
    Log::error(path + ": cannot load the scene: the file is missing or unreadable");
    return nullptr;
  }
  std::string err;
  auto j = Json::parse(*text, &err);
  if (!j) {
    Log::error(path + ": cannot load the scene: not JSON: " + err);
    return nullptr;
  }
  return instantiate(std::make_unique<Scene>(std::filesystem::path(path).stem().string(), path, buildIndex), *j, path);
}

Scene* World::loadSceneFromText(std::string_view text, std::string name, std::string file) {
  std::string err;
  auto j = Json::parse(text, &err);
  if (!j) {
    Log::error(file + ": cannot load the scene: not JSON: " + err);
    return nullptr;
  }
  return instantiate(std::make_unique<Scene>(name, file, -1), *j, file);
}

Scene* World::createScene(std::string name) {
  auto s = std::make_unique<Scene>(std::move(name), "", -1);
  s->loaded_ = true;
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  if (!active_) setActiveScene(raw);
  return raw;
}

Scene* World::instantiate(std::unique_ptr<Scene> scene, const Json& root, const std::string& file) {
  Scene* raw = scene.get();
  raw->loaded_ = true;
  scenes_.push_back(std::move(scene));
  if (!active_) {
    active_ = raw;
    activeSceneChanged.raise(nullptr, raw);
  }
  ++impl_->batchDepth;
  SceneLoader loader(*this, *raw, file);
  loader.load(root);
  --impl_->batchDepth;
  if (impl_->batchDepth == 0) {
    std::vector<Component*> list;
    list.swap(impl_->batch);
    createHooks(list);
  }
  return raw;
}

std::shared_ptr<AsyncOperation> World::unloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<SceneLoad>();
  op->scene_ = scene;
  if (!scene || scene == kept_.get()) {
    op->done_ = true;
    return op;
  }
  impl_->unloads.push_back({scene, op});
  scene->loaded_ = false;
  return op;
}

size_t World::sceneCount() const { return scenes_.size(); }
Scene* World::sceneAt(size_t i) const { return i < scenes_.size() ? scenes_[i].get() : nullptr; }

std::vector<Scene*> World::sceneList() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(kept_.get());
  return out;
}

bool World::setActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_) return false;
  if (scene == active_) return true;
  Scene* prev = active_;
  active_ = scene;
  activeSceneChanged.raise(prev, scene);
  return true;
}

Scene& World::templateScene() { return *impl_->templateScene; }

SceneObject* World::adoptTemplate(std::unique_ptr<SceneObject> root) {
  SceneObject* raw = root.get();
  raw->setSceneRecursive(impl_->templateScene.get());
  impl_->templateScene->roots_.push_back(std::move(root));
  return raw;
}

void World::beginBatch() { ++impl_->batchDepth; }

void World::endBatch() {
  if (--impl_->batchDepth == 0) {
    std::vector<Component*> list;
    list.swap(impl_->batch);
    createHooks(list);
  }
}

}  // namespace eng
