// The world, in sections:
//   1. state and set-up
//   2. hooks: the guard around every component hook, creation, activation, enabling
//   3. the frame: runFrame, the hook passes, before-first-frame
//   4. routines: waits, resuming, stopping
//   5. objects: create, clone, destroy
//   6. scenes: build list, loads, unloads, the active scene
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

// ---------------------------------------------------------------------------------------------
// 1. State and set-up

namespace {
World* g_current = nullptr;

enum WaitKind { NextFrame = 0, GameTime = 1, RealTime = 2, Condition = 3 };

// By index: a system can be added from inside another's hook (a contact callback that makes the
// first tween of the world), which would move a vector walked with iterators.
template <class F>
void eachSystem(const std::vector<WorldSystem*>& systems, F f) {
  for (size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}

bool orderLess(const Component* a, const Component* b) {
  int oa = a->type().executionOrder(), ob = b->type().executionOrder();
  if (oa != ob) return oa < ob;
  return a->creationSequence() < b->creationSequence();
}

// Rounds of destroy hooks that may add new components or objects to a dying tree before the
// rest is freed without hooks.
constexpr int MaxDestroyRounds = 8;
}  // namespace

struct World::Impl {
  std::vector<WorldSystem*> systems;
  std::vector<std::unique_ptr<WorldSystem>> ownedSystems;
  std::vector<Component*> added;
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Object>> destroyQueue;
  struct TopRoutine {
    Routine::Handle handle;
    Component* owner;
    std::shared_ptr<RoutineState> state;
  };
  std::vector<TopRoutine> routines;
  // Frames of routines stopped while a routine was running; freed once none runs.
  std::vector<Routine::Handle> stoppedFrames;
  int running = 0;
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
  bool tearingDown = false;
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
  impl_->tearingDown = true;
  for (auto& r : impl_->routines) r.handle.destroy();
  for (auto h : impl_->stoppedFrames) h.destroy();
  impl_->routines.clear();
  impl_->stoppedFrames.clear();
  impl_->timed.clear();
  impl_->endOfFrame.clear();
  for (auto& l : impl_->loads)
    if (l.parsed.valid()) l.parsed.wait();
  ordered_.clear();
  scenes_.clear();
  kept_.reset();
  impl_->templateScene.reset();
  impl_->systems.clear();
  impl_->ownedSystems.clear();
  assets_.reset();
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

WorldSystem& World::ownSystem(std::unique_ptr<WorldSystem> system) {
  WorldSystem& s = *system;
  impl_->ownedSystems.push_back(std::move(system));
  addSystem(&s);
  return s;
}

const std::vector<WorldSystem*>& World::systems() const { return impl_->systems; }

void World::setHaptics(std::unique_ptr<Haptics> h) { haptics_ = std::move(h); }
void World::setAudio(std::unique_ptr<AudioBackend> a) { audio_ = std::move(a); }

// ---------------------------------------------------------------------------------------------
// 2. Hooks

namespace {
// A hook that throws ends only itself: the message names the component, the frame goes on.
void reportHookFailure(Object* who, const char* hook) {
  std::string name = "a component";
  if (auto* c = dynamic_cast<Component*>(who)) name = c->name() + " (" + c->type().name() + ")";
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(name + ": the " + hook + " hook failed: " + e.what());
  } catch (...) {
    Log::error(name + ": the " + hook + " hook failed with an unknown error");
  }
}

template <class F>
void guarded(Component* c, const char* hook, F&& f) {
  uint32_t slot = c->slot(), generation = c->generation();
  try {
    f();
  } catch (...) {
    reportHookFailure(Object::resolve(slot, generation), hook);
  }
}
}  // namespace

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
  std::vector<Component*> sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(), orderLess);
  std::vector<Ref<Component>> refs(sorted.begin(), sorted.end());
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->created_ || !c->object().activeInHierarchy() || c->object().scene_ == impl_->templateScene.get()) continue;
    c->created_ = true;
    impl_->added.push_back(c);
    impl_->orderDirty = true;
    impl_->pendingStart.emplace_back(c);
    guarded(c, "created", [c] { c->onCreated(); });
    if (r.get() && c->enabled_ && c->object().activeInHierarchy() && !c->enabledNotified_ && !c->destroyedNotified_) {
      c->enabledNotified_ = true;
      guarded(c, "enabled", [c] { c->onEnabled(); });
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
    for (Component* c : fresh)
      if (std::find(impl_->batch.begin(), impl_->batch.end(), c) == impl_->batch.end()) impl_->batch.push_back(c);
  } else {
    createHooks(fresh);
  }
  for (auto& r : wake) {
    Component* c = r.get();
    if (!c || !c->object().activeInHierarchy() || c->enabledNotified_ || c->destroyedNotified_) continue;
    c->enabledNotified_ = true;
    if (!c->started_) impl_->pendingStart.emplace_back(c);
    guarded(c, "enabled", [c] { c->onEnabled(); });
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
    guarded(c, "disabled", [c] { c->onDisabled(); });
  }
}

void World::componentEnabledChanged(Component* c) {
  if (!c->created_) {
    // Inside a scene load or clone it already waits in the batch; its hooks come with the others.
    if (impl_->batchDepth == 0 && c->enabled_ && c->object().activeInHierarchy() && c->object().scene_ &&
        c->object().scene_ != impl_->templateScene.get())
      createHooks({c});
    return;
  }
  if (c->destroyedNotified_) return;
  bool shouldBe = c->enabled_ && c->object().activeInHierarchy();
  if (shouldBe && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    if (!c->started_) impl_->pendingStart.emplace_back(c);
    guarded(c, "enabled", [c] { c->onEnabled(); });
  } else if (!shouldBe && c->enabledNotified_) {
    c->enabledNotified_ = false;
    guarded(c, "disabled", [c] { c->onDisabled(); });
  }
}

void World::notifyFocus(bool focused) {
  sortIfNeeded();
  std::vector<Ref<Component>> refs(ordered_.begin(), ordered_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->enabledNotified_) guarded(c, "focus", [c, focused] { c->onFocusChanged(focused); });
}

void World::notifyQuit() {
  sortIfNeeded();
  std::vector<Ref<Component>> refs(ordered_.begin(), ordered_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->enabledNotified_) guarded(c, "quit", [c] { c->onQuit(); });
}

// ---------------------------------------------------------------------------------------------
// 3. The frame

void World::sortIfNeeded() {
  if (!impl_->orderDirty) return;
  std::erase(ordered_, nullptr);
  std::erase_if(impl_->added, [](Component* c) { return c->destroyedNotified_; });
  std::stable_sort(impl_->added.begin(), impl_->added.end(), orderLess);
  size_t mid = ordered_.size();
  ordered_.insert(ordered_.end(), impl_->added.begin(), impl_->added.end());
  std::inplace_merge(ordered_.begin(), ordered_.begin() + static_cast<std::ptrdiff_t>(mid), ordered_.end(), orderLess);
  for (size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->orderIndex_ = static_cast<uint32_t>(i);
  impl_->added.clear();
  impl_->orderDirty = false;
}

void World::removeFromOrder(Component* c) {
  if (c->orderIndex_ < ordered_.size() && ordered_[c->orderIndex_] == c) ordered_[c->orderIndex_] = nullptr;
  c->orderIndex_ = UINT32_MAX;
}

// One hook pass over the components in execution order. Components added during the pass wait in
// `added` and join from the next pass. The flags read here are kept current by their setters, so
// the pass does no walking of the object tree.
template <class F>
void World::eachEligible(const char* hook, F f) {
  size_t n = ordered_.size();
  size_t i = 0;
  while (i < n) {
    uint32_t slot = 0, generation = 0;
    try {
      for (; i < n && i < ordered_.size(); ++i) {
        Component* c = ordered_[i];
        if (!c || !c->started_ || !c->enabledNotified_ || c->destroying_ || c->object_->doomed_) continue;
        slot = c->slot();
        generation = c->generation();
        f(c);
      }
    } catch (...) {
      reportHookFailure(Object::resolve(slot, generation), hook);
      ++i;
    }
  }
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
      // Switched off or dying: it starts when it is switched on again (enabling queues it anew).
      if (!c->enabledNotified_ || c->isBeingDestroyed()) continue;
      c->started_ = true;
      progressed = true;
      guarded(c, "before-first-frame", [c] { c->onBeforeFirstFrame(); });
    }
    if (!progressed) break;
  }
}

void World::runFrame(float frameSeconds, float realSeconds) {
  if (frameSeconds < 0) frameSeconds = 0;
  if (realSeconds < 0) realSeconds = 0;
  Time::frameCount_++;
  Time::frameTime_ = frameSeconds * Time::timeScale_;
  Time::realFrameTime_ = realSeconds;
  Time::gameTime_ += Time::frameTime_;
  Time::realTime_ += realSeconds;

  finishLoads();

  ++impl_->passDepth;
  runStarts();
  sortIfNeeded();

  impl_->accumulator += Time::frameTime_;
  float step = Time::physicsStep_;
  int steps = 0;
  while (impl_->accumulator >= step - 1e-9 && steps < maxSteps_) {
    impl_->accumulator -= step;
    ++steps;
    eachEligible("physics-step", [](Component* c) { c->onPhysicsStep(); });
    eachSystem(impl_->systems, [&](WorldSystem& s) { s.physicsStep(step); });
    runStarts();
    sortIfNeeded();
  }
  // A frame too long for the step budget drops the rest instead of spiralling.
  if (steps == maxSteps_) impl_->accumulator = std::min<double>(impl_->accumulator, step);

  runStarts();
  sortIfNeeded();
  eachEligible("frame", [](Component* c) { c->onFrame(); });
  eachSystem(impl_->systems, [](WorldSystem& s) { s.frame(Time::frameTime_); });
  resumeWaits();
  runStarts();
  sortIfNeeded();
  eachEligible("after-frame", [](Component* c) { c->onAfterFrame(); });
  eachSystem(impl_->systems, [](WorldSystem& s) { s.afterFrame(); });
  eachSystem(impl_->systems, [](WorldSystem& s) { s.render(); });
  resumeEndOfFrame();
  --impl_->passDepth;

  flushDestroys();

  auto unloads = std::move(impl_->unloads);
  impl_->unloads.clear();
  for (auto& u : unloads) {
    unloadNow(u.scene);
    u.op->done_ = true;
  }
  // Destroys asked for by the unloaded objects' hooks.
  if (!unloads.empty()) flushDestroys();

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

// ---------------------------------------------------------------------------------------------
// 4. Routines

void World::resumeRoutine(std::coroutine_handle<> h) {
  ++impl_->running;
  h.resume();
  // A routine may stop itself (or its component may go) while it runs; its frame can only be
  // freed once nothing is executing inside it.
  if (--impl_->running == 0 && !impl_->stoppedFrames.empty()) {
    auto frames = std::move(impl_->stoppedFrames);
    impl_->stoppedFrames.clear();
    for (auto f : frames) f.destroy();
  }
}

void World::resumeWaits() {
  std::vector<Impl::Wait> list;
  list.swap(impl_->timed);
  std::vector<Impl::Wait> keep;
  for (auto& w : list) {
    // Checked as each wait comes up: an earlier routine may have stopped this one.
    if (!w.state->runnable()) continue;
    bool ready = false;
    switch (w.kind) {
      case NextFrame: ready = w.issuedFrame < Time::frameCount_; break;
      case GameTime: ready = Time::gameTime_ >= w.until; break;
      case RealTime: ready = Time::realTime_ >= w.until; break;
      case Condition:
        try {
          ready = w.condition();
        } catch (...) {
          // The routine gets the failure at its co_await, where it can be caught or logged.
          w.state->waitError = std::current_exception();
          ready = true;
        }
        break;
    }
    if (ready) {
      resumeRoutine(w.handle);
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
    if (w.state->runnable()) resumeRoutine(w.handle);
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
  resumeRoutine(h);
}

void World::stopRoutines(Component* owner) {
  for (size_t i = 0; i < impl_->routines.size();) {
    if (impl_->routines[i].owner == owner) {
      auto h = impl_->routines[i].handle;
      impl_->routines[i].state->stopped = true;
      impl_->routines.erase(impl_->routines.begin() + static_cast<std::ptrdiff_t>(i));
      if (impl_->running > 0) impl_->stoppedFrames.push_back(h);
      else h.destroy();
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

// ---------------------------------------------------------------------------------------------
// 5. Objects

SceneObject* World::createObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    raw->doomed_ = parent->doomed_;
    parent->children_.push_back(std::move(obj));
  } else {
    Scene* s = active_ ? active_ : kept_.get();
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
  }
  return raw;
}

void World::keepAcrossLoads(SceneObject* o) {
  if (!o) return;
  while (o->parent_) o = o->parent_;
  if (o->scene_ == kept_.get() || o->scene_ == impl_->templateScene.get()) return;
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
  pairs.reserve(16);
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
    raw->refreshDoomed();
  } else {
    raw->setSceneRecursive(scene);
    scene->roots_.push_back(std::move(tree));
  }
  std::vector<Component*> fresh;
  fresh.reserve(pairs.size());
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
  beginBatch();
  SceneObject* o = clone(source, nullptr);
  o->setPosition(position);
  o->setRotation(rotation);
  endBatch();
  return o;
}

void World::markForDestroy(SceneObject* o) {
  o->destroying_ = true;
  o->refreshDoomed();
}

void World::destroy(Object* object) {
  if (!object) return;
  if (auto* o = dynamic_cast<SceneObject*>(object)) {
    if (o->scene_ == impl_->templateScene.get()) {
      Log::error("the template object '" + o->name() + "' cannot be destroyed");
      return;
    }
    if (o->destroying_) return;
    markForDestroy(o);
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
  for (auto& c : o->components_)
    if (!c->destroyedNotified_) hooks.push_back(c.get());
  for (auto& ch : o->children_) destroyTree(ch.get(), hooks);
}

void World::destroyNow(Object* object) {
  if (!object) return;
  SceneObject* obj = dynamic_cast<SceneObject*>(object);
  Component* single = obj ? nullptr : dynamic_cast<Component*>(object);
  if (!obj && !single) return;
  if (obj && obj->scene_ == impl_->templateScene.get()) {
    Log::error("the template object '" + obj->name() + "' cannot be destroyed");
    return;
  }
  Ref<SceneObject> objRef(obj);
  Ref<Component> singleRef(single);
  std::vector<Ref<Component>> all;
  // Destroy hooks may add components or children to the dying tree; they get their hooks too.
  for (int round = 0; round < MaxDestroyRounds; ++round) {
    std::vector<Component*> list;
    if (obj) {
      if (!objRef.get()) break;
      markForDestroy(obj);
      destroyTree(obj, list);
    } else if (Component* c = singleRef.get(); c && !c->destroyedNotified_) {
      c->destroying_ = true;
      list.push_back(c);
    }
    if (list.empty()) break;
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs)
      if (Component* c = r.get()) c->destroyedNotified_ = true;
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c || !c->enabledNotified_) continue;
      c->enabledNotified_ = false;
      guarded(c, "disabled", [c] { c->onDisabled(); });
    }
    for (auto& r : refs) {
      Component* c = r.get();
      if (c && c->created_) guarded(c, "destroyed", [c] { c->onDestroyed(); });
    }
    all.insert(all.end(), refs.begin(), refs.end());
  }
  for (auto& r : all) {
    Component* c = r.get();
    if (!c) continue;
    if (c->hasRoutines_) {
      stopRoutines(c);
      c->hasRoutines_ = false;
    }
    eachSystem(impl_->systems, [&](WorldSystem& s) { s.objectDestroyed(*c); });
    removeFromOrder(c);
    std::erase(impl_->added, c);
    std::erase(impl_->batch, c);
  }
  impl_->orderDirty = true;
  if (single) {
    Component* c = singleRef.get();
    if (!c) return;  // a hook already freed it
    auto& comps = c->object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
    return;
  }
  if (!objRef.get()) return;  // a hook already freed it
  if (!impl_->systems.empty()) {
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      objects.push_back(o);
      for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    for (SceneObject* o : objects)
      eachSystem(impl_->systems, [&](WorldSystem& s) { s.objectDestroyed(*o); });
  }
  freeObject(obj);
}

void World::componentFreed(Component* c) {
  if (impl_->tearingDown) return;
  if (c->hasRoutines_) stopRoutines(c);
  // One that skipped the destroy (added to a tree after its last round of destroy hooks) must
  // still leave the hook lists.
  if (c->destroyedNotified_ && c->orderIndex_ == UINT32_MAX) return;
  removeFromOrder(c);
  std::erase(impl_->added, c);
  std::erase(impl_->batch, c);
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
// 6. Scenes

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
  const Json& scenes = json->get("scenes");
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes.at(i).isString()) {
      Log::error(path + ": scene " + std::to_string(i) + " of the list is not a path string");
      return false;
    }
    list.push_back(scenes.at(i).asString());
  }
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

void World::finishLoads() {
  // A background load becomes a scene on the first frame after its request, on the main thread.
  // Waiting for the parse here when it is late keeps headless runs frame-exact.
  for (size_t i = 0; i < impl_->loads.size();) {
    if (impl_->loads[i].requestedFrame >= Time::frameCount_) {
      ++i;
      continue;
    }
    Impl::PendingLoad load = std::move(impl_->loads[i]);
    impl_->loads.erase(impl_->loads.begin() + static_cast<std::ptrdiff_t>(i));
    auto [json, error] = load.parsed.get();
    if (!json) {
      Log::error(load.path + ": cannot load the scene: " + error);
      load.op->failed_ = true;
      load.op->done_ = true;
      continue;
    }
    std::filesystem::path p(load.path);
    load.op->scene_ = instantiate(std::make_unique<Scene>(p.stem().string(), load.path, load.buildIndex), *json, load.path);
    load.op->done_ = true;
  }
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
  beginBatch();
  SceneLoader loader(*this, *raw, file);
  loader.load(root);
  endBatch();
  return raw;
}

std::shared_ptr<AsyncOperation> World::unloadSceneAsync(Scene* scene) {
  auto op = std::make_shared<SceneLoad>();
  op->scene_ = scene;
  bool known = std::any_of(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
  if (!scene || !known || !scene->loaded_) {
    op->done_ = true;
    return op;
  }
  impl_->unloads.push_back({scene, op});
  scene->loaded_ = false;
  return op;
}

void World::unloadNow(Scene* s) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& x) { return x.get() == s; });
  if (it == scenes_.end()) return;
  // Its objects go first, so none of them hears the active scene move on; objects their destroy
  // hooks make in this scene go with it.
  for (int round = 0; round < MaxDestroyRounds && !s->roots_.empty(); ++round) {
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : s->roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
      if (SceneObject* o = r.get()) destroyNow(o);
  }
  if (!s->roots_.empty()) Log::error("scene '" + s->name() + "': destroy hooks kept adding objects; the rest is freed without hooks");
  if (active_ == s) {
    Scene* next = nullptr;
    for (auto& other : scenes_)
      if (other.get() != s && other->loaded_) {
        next = other.get();
        break;
      }
    active_ = next;
    activeSceneChanged.raise(s, next);
  }
  it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& x) { return x.get() == s; });
  if (it != scenes_.end()) scenes_.erase(it);
}

size_t World::sceneCount() const { return scenes_.size(); }
Scene* World::sceneAt(size_t i) const { return i < scenes_.size() ? scenes_[i].get() : nullptr; }

std::vector<Scene*> World::sceneList() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size() + 1);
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
  if (impl_->batchDepth > 0 && --impl_->batchDepth == 0) {
    std::vector<Component*> list;
    list.swap(impl_->batch);
    createHooks(list);
  }
}

}  // namespace eng
