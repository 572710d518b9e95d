/*
 * Passes the collaborators' calls on to World::Impl, which World keeps private and opens to this
 * class as a friend. Most calls are plain forwards; parentChanged and freshCopyOf do their work
 * here, from the system list and from the record of the latest clone.
 */
#include "engine/core/WorldAccess.h"

#include "engine/core/WorldImpl.h"

namespace eng {

Scene& WorldAccess::templateScene(World& world) { return *world.impl_->templates; }

SceneObject* WorldAccess::adoptTemplate(World& world, std::unique_ptr<SceneObject> root) {
  return world.impl_->adoptTemplate(std::move(root));
}

void WorldAccess::beginBatch(World& world) { world.impl_->beginBatch(); }
void WorldAccess::endBatch(World& world) { world.impl_->endBatch(); }
void WorldAccess::adoptRoutine(World& world, Routine::Handle h, Component* owner) { world.impl_->adoptRoutine(h, owner); }
void WorldAccess::stopRoutines(World& world, Component* owner) { world.impl_->stopRoutines(owner); }
void WorldAccess::componentAttached(World& world, Component* c) { world.impl_->registerComponent(c); }
void WorldAccess::componentFreed(World& world, Component* c) { world.impl_->componentFreed(c); }
void WorldAccess::componentEnabledChanged(World& world, Component* c) { world.impl_->componentEnabledChanged(c); }
void WorldAccess::objectActivated(World& world, SceneObject* o) { world.impl_->objectActivated(o); }
void WorldAccess::objectDeactivated(World& world, SceneObject* o) { world.impl_->objectDeactivated(o); }

void WorldAccess::treeChanged(World& world) { world.impl_->index.treeChanged(); }

// Tells the systems only; the lookup index hears of a move through treeChanged.
void WorldAccess::parentChanged(World& world, SceneObject& o) {
  eachSystem(world.impl_->systems, [&o](WorldSystem& s) { s.parentChanged(o); });
}

uint64_t WorldAccess::freshCopyOf(World& world, const Component& c) {
  const World::Impl::FreshCopy& f = world.impl_->freshCopy;
  uint64_t s = c.creationSequence();
  // The range excludes after and includes last: with after 10 and last 14, sequences 11 to 14 give
  // 14 and 10 gives 0. A match implies last is above zero, so 0 can only mean no; a changed index
  // version ends the match.
  return s > f.after && s <= f.last && world.impl_->index.version() == f.version ? f.last : 0;
}

}  // namespace eng
