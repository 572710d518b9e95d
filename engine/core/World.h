#pragma once
// The world: every loaded scene, the frame loop, lookups, cloning and destruction.
//
// Frame, in this order: poll input (the platform does it before runFrame); start pending
// components (before-first-frame); zero or more fixed physics steps (each: every component's
// physics-step hook, then the systems' physics step, which reports contacts and triggers); every
// component's frame hook; the systems' frame tick (tweens); routines waiting for the next frame,
// seconds or an operation; every component's after-frame hook; the systems' after-frame and render;
// the end-of-frame phase (routines waiting for the end of the frame); deferred destroys; finished
// scene unloads. Within each hook pass components run by execution order (lower first), then by
// creation order. Background scene loads become scenes at the start of the first frame after the
// request. The tests in tests/engine/core/WorldTest.cpp and RoutineTest.cpp spell the order out
// hook by hook.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"

namespace eng {

class Input;
class Haptics;
class Assets;
class Json;

/// A background scene load; done once the scene's objects exist.
class SceneLoad : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  Scene* scene() const { return scene_; }
  bool failed() const { return failed_; }

 private:
  friend class World;
  bool done_ = false;
  bool failed_ = false;
  Scene* scene_ = nullptr;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the handles and lookups of this thread refer to (the most recently made one).
  static World& current();
  static bool exists();

  // Frame loop.
  /// Runs one whole frame of frameSeconds game time (before the time scale) and realSeconds of
  /// real time.
  void runFrame(float frameSeconds, float realSeconds);
  /// One frame with real time equal to game time (headless runs).
  void runFrame(float frameSeconds) { runFrame(frameSeconds, frameSeconds); }
  /// Seconds of game time per physics step (default 0.02).
  void setPhysicsStep(float seconds);
  /// The most physics steps one frame may take; the rest of a long frame is dropped.
  void setMaxStepsPerFrame(int steps);
  void addSystem(WorldSystem* system);
  void removeSystem(WorldSystem* system);
  /// Adds a system that the world owns and frees with itself, after its scenes.
  WorldSystem& ownSystem(std::unique_ptr<WorldSystem> system);
  /// The systems in the order they run.
  const std::vector<WorldSystem*>& systems() const;
  /// The first system of type T, or null.
  template <class T>
  T* system() const {
    // Asked for by the services many times a frame: the answer holds until the list changes.
    struct Kept {
      uint64_t stamp = 0;
      T* found = nullptr;
    };
    static thread_local Kept kept;
    if (kept.stamp == systemsStamp_) return kept.found;
    T* found = nullptr;
    for (WorldSystem* s : systems())
      if ((found = dynamic_cast<T*>(s))) break;
    kept = {systemsStamp_, found};
    return found;
  }
  /// The application gained or lost focus; every active component hears it.
  void notifyFocus(bool focused);
  /// The application is quitting; every active component hears it.
  void notifyQuit();

  // Objects.
  /// A new empty object, a root of the active scene (or under parent).
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  /// A deep copy of an object and its children: components with their field values, references
  /// into the copied tree pointing at the copies. Created hooks run on the copies.
  SceneObject* clone(const SceneObject& source, SceneObject* parent = nullptr);
  SceneObject* clone(const SceneObject& source, const Vec3& position, const Quat& rotation);
  /// A copy as a root of the given scene.
  SceneObject* cloneIntoScene(const SceneObject& source, Scene& scene);
  /// Marks the object (or component) for destruction at the end of the frame.
  void destroy(Object* object);
  /// Destroys now; destroy hooks run at once.
  void destroyNow(Object* object);
  /// Moves a root object into the scene that survives every scene load and unload.
  void keepAcrossLoads(SceneObject* object);

  // Lookups. Each costs what it finds: the world keeps its components by type.
  /// The live component of type T on an active object in the loaded scenes: the first in the
  /// order of findAll, skipping those marked for destruction. Components whose created hooks have
  /// not run yet (later in the same scene load) are found too.
  template <class T>
  T* find() const {
    for (const ComponentIndex::Hit& h : lookup(typeQuery<T>(), false))
      if (!h.component->isBeingDestroyed()) return static_cast<T*>(h.asType);
    return nullptr;
  }
  /// All of them, in a stable order: scenes in load order (the kept objects last), objects depth
  /// first, components in their order on the object. Marked ones are still listed until the end
  /// of the frame.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    const std::vector<ComponentIndex::Hit>& hits = lookup(typeQuery<T>(), includeInactive);
    std::vector<T*> out;
    out.reserve(hits.size());
    for (const ComponentIndex::Hit& h : hits) out.push_back(static_cast<T*>(h.asType));
    return out;
  }
  /// Changes whenever what find and findAll answer may have changed (a component joined or left,
  /// an object was added, moved or switched on or off), so that a caller may keep an answer.
  LookupStamp lookupStamp() const;
  /// Every live component on active objects, in the same order as findAll.
  std::vector<Component*> allComponents(bool includeInactive = false) const;

  // Scenes.
  /// Scene paths by build index, relative to the content folder; index 0 is the boot scene.
  void setBuildList(std::vector<std::string> paths);
  const std::vector<std::string>& buildList() const;
  /// Reads the build list from a JSON file ({"scenes": [...]}); false with a logged message on failure.
  bool loadBuildList(const std::string& path);
  /// Loads a scene of the build list beside the loaded ones: parsed off the main thread, its
  /// objects made on a later frame.
  std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
  /// Loads a scene of the build list now (the boot scene, tests).
  Scene* loadScene(int buildIndex);
  /// Loads a scene from JSON text now; file names it in messages.
  Scene* loadSceneFromText(std::string_view text, std::string name, std::string file = "<text>");
  /// A new empty scene (tests, tools).
  Scene* createScene(std::string name);
  /// Starts unloading a scene with all its objects; done at the end of this frame.
  std::shared_ptr<AsyncOperation> unloadSceneAsync(Scene* scene);
  /// Loaded scenes, in load order (not counting the scene of kept objects).
  size_t sceneCount() const;
  Scene* sceneAt(size_t index) const;
  std::vector<Scene*> sceneList() const;
  Scene* activeScene() const;
  /// Makes a loaded scene the active one (new objects go there, its lighting applies).
  bool setActiveScene(Scene* scene);
  /// Raised with (previous, new) when the active scene changes.
  Event<Scene*, Scene*> activeSceneChanged;
  /// Objects kept across scene loads live here.
  Scene& keptScene();

  // Services.
  Input& input();
  Haptics& haptics();
  void setHaptics(std::unique_ptr<Haptics> h);
  Assets& assets();

  /// Live objects and components (leak checks).
  size_t liveObjectCount() const;
  size_t liveComponentCount() const;

 private:
  friend class WorldAccess;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Names one state of one world's list of systems, never reused by another world or state.
  uint64_t systemsStamp_ = 0;
  void systemsChanged();

  const std::vector<ComponentIndex::Hit>& lookup(const TypeQuery& type, bool includeInactive) const;
};

/// Shortcut for World::current().
inline World& world() { return World::current(); }

}  // namespace eng
