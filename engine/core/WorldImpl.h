#pragma once
// World's private state and the steps the frame is made of, shared by the files that implement
// the world (World.cpp keeps their index). Nothing outside those files includes this.
#include <coroutine>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

namespace eng {

class Input;
class Haptics;
class Assets;

/// What a suspended routine waits for, besides the end of the frame.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Condition };

// Rounds of destroy hooks that may add new components or objects to a dying tree before the
// rest is freed without hooks.
inline constexpr int MaxDestroyRounds = 8;

// By index: a system can be added from inside another's hook (a contact callback that makes the
// first tween of the world), which would move a vector walked with iterators.
template <class F>
void eachSystem(const std::vector<WorldSystem*>& systems, F f) {
  for (size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}

bool orderLess(const Component* a, const Component* b);
void reportHookFailure(Object* who, const char* hook);

// A hook that throws ends only itself: the message names the component, the frame goes on.
template <class F>
void guarded(Component* c, const char* hook, F&& f) {
  uint32_t slot = c->slot(), generation = c->generation();
  try {
    f();
  } catch (...) {
    reportHookFailure(Object::resolve(slot, generation), hook);
  }
}

struct World::Impl {
  explicit Impl(World& world);
  ~Impl();

  World& self;

  // State and set-up.
  std::vector<WorldSystem*> systems;
  std::vector<std::unique_ptr<WorldSystem>> ownedSystems;
  std::unique_ptr<Input> input;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<Assets> assets;
  bool tearingDown = false;

  // Hooks and the frame. `ordered` holds every created component (the broadcasts walk it), each
  // of `hookLists` only those whose type overrides that frame hook; all in execution order.
  std::vector<Component*> ordered;
  std::vector<Component*> hookLists[FrameHookCount];
  std::vector<Component*> added;
  std::vector<Ref<Component>> pendingStart;
  // createHooks' handle lists, one per nesting depth (a created hook may clone or load in turn),
  // kept between calls so that a clone allocates none; a deque keeps the outer lists in place.
  std::deque<std::vector<Ref<Component>>> createLists;
  size_t createDepth = 0;
  uint64_t sequence = 0;
  bool orderDirty = false;
  double accumulator = 0;
  int maxSteps = 8;
  int passDepth = 0;
  int batchDepth = 0;
  std::vector<Component*> batch;
  // The clone whose created hooks run now: its components' creation numbers (after, last] and the
  // lookup index's version when its hooks began. Any change to the tree since (an object made,
  // moved or switched, a component added) ends the promise that its objects hold only its own.
  struct FreshCopy {
    uint64_t after = 0;
    uint64_t last = 0;
    uint64_t version = 0;
  } freshCopy;

  // Lookups.
  ComponentIndex index;
  // The scenes the lookups search, in their order (the kept scene last).
  std::vector<Scene*> searched;
  void scenesChanged();

  // Routines.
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
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    int64_t issuedFrame = 0;
    std::function<bool()> condition;
  };
  std::vector<Wait> endOfFrame;
  std::vector<Wait> timed;

  // Objects.
  std::vector<Ref<Object>> destroyQueue;

  // Scenes.
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> kept;
  std::unique_ptr<Scene> templates;
  Scene* active = nullptr;
  std::vector<std::string> buildList;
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

  bool isTemplate(const SceneObject& o) const { return o.scene_ == templates.get(); }

  // Hooks (WorldHooks.cpp).
  void registerComponent(Component* c);
  /// Created and enabled hooks, in execution order; sorts the list in place.
  void createHooks(std::vector<Component*>& components);
  void objectActivated(SceneObject* o);
  void objectDeactivated(SceneObject* o);
  void componentEnabledChanged(Component* c);
  void broadcast(const char* hook, void (*call)(Component&, bool), bool arg);

  // The frame (WorldFrame.cpp).
  void sortIfNeeded();
  void removeFromOrder(Component* c);
  template <class F>
  void eachEligible(Hook which, const char* hook, F f);
  void runStarts();
  void endFrame();

  // Routines (WorldRoutines.cpp).
  void resumeRoutine(std::coroutine_handle<> h);
  void resumeWaits();
  void resumeEndOfFrame();
  void enqueueEndOfFrame(std::coroutine_handle<> h, std::shared_ptr<RoutineState> s);
  void enqueueTimed(std::coroutine_handle<> h, std::shared_ptr<RoutineState> s, WaitKind kind, double until,
                    std::function<bool()> condition);
  void adoptRoutine(Routine::Handle h, Component* owner);
  void stopRoutines(Component* owner);
  void releaseFinishedRoutines();

  // Objects (WorldObjects.cpp).
  /// A clone's lists, and the map from its sources to their copies.
  struct CloneScratch : CloneMap {
    /// By a source's handle slot: the clone that copied it last and its copy.
    struct Mark {
      uint64_t clone = 0;
      Object* copy = nullptr;
    };
    std::vector<Mark> marks;
    /// The clone under way; each clone takes the next number, so older marks read as unmarked.
    uint64_t clone = 0;
    /// Each source component, its copy and their type, in the tree's order.
    struct Pair {
      const Component* source;
      Component* copy;
      const TypeInfo* type;
    };
    std::vector<Pair> pairs;
    void mark(const Object& source, Object* copy);
    Object* remap(Object* source) const override;
  } cloneScratch;
  static std::unique_ptr<SceneObject> copyTree(const SceneObject& src, CloneScratch& scratch);
  /// at, when given, is the copy's pose in the world (a copy made as a root).
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  SceneObject* cloneInto(const SceneObject& source, Scene* scene, SceneObject* parent, const Pose* at = nullptr);
  void destroyTree(SceneObject* o, std::vector<Component*>& hooks);
  void markForDestroy(SceneObject* o);
  void flushDestroys();
  void componentFreed(Component* c);
  void freeObject(SceneObject* o);

  // Scenes (WorldScenes.cpp).
  void finishLoads();
  void finishUnloads();
  void unloadNow(Scene* scene);
  Scene* instantiate(std::unique_ptr<Scene> scene, const Json& root, const std::string& file);
  SceneObject* adoptTemplate(std::unique_ptr<SceneObject> root);
  void beginBatch();
  void endBatch();
};

}  // namespace eng
