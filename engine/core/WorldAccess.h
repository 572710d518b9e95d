#pragma once
// The entry points the world's own collaborators need (scene objects and components reporting
// changes, the asset store keeping templates, routines, the scene loader) and game code must not
// call: they bypass the frame's ordering guarantees, so they stay off World's public face.
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {

class WorldAccess {
 public:
  /// The scene that holds templates: never active, never walked by the frame or the lookups.
  static Scene& templateScene(World& world);
  static SceneObject* adoptTemplate(World& world, std::unique_ptr<SceneObject> root);
  /// Between beginBatch and endBatch new components wait, and get their created hooks together
  /// in execution order (scene loads, clones, templates with overrides).
  static void beginBatch(World& world);
  static void endBatch(World& world);

  static void adoptRoutine(World& world, Routine::Handle h, Component* owner);
  static void stopRoutines(World& world, Component* owner);

  static void componentAttached(World& world, Component* c);
  static void componentFreed(World& world, Component* c);
  static void componentEnabledChanged(World& world, Component* c);
  static void objectActivated(World& world, SceneObject* o);
  static void objectDeactivated(World& world, SceneObject* o);
  /// An object was added to a scene's tree, moved or switched on or off.
  static void treeChanged(World& world);
  /// An object moved to another parent (the systems hear of it).
  static void parentChanged(World& world, SceneObject& o);

  /// While a clone's created and enabled hooks run and nothing has changed the tree since they
  /// began, a number for that clone (never 0) if c is one of its copies: everything below c's
  /// object is then the clone's own, made in this pass. 0 otherwise.
  static uint64_t freshCopyOf(World& world, const Component& c);

  /// For the files that implement the world (WorldImpl.h defines it).
  static World::Impl& impl(World& world) { return *world.impl_; }
};

}  // namespace eng
