// The world's lookups: what find/findAll walk, and the counts the leak checks use.
#include "engine/core/WorldImpl.h"

namespace eng {

const std::vector<ComponentIndex::Hit>& World::lookup(const TypeQuery& type, bool includeInactive) const {
  return impl_->index.find(type, includeInactive, impl_->searched);
}

LookupStamp World::lookupStamp() const { return impl_->index.stamp(); }

// Must run whenever `scenes` or `kept` changes, since `searched` holds raw pointers into them. The
// index is told last, once the new list is complete.
void World::Impl::scenesChanged() {
  searched.clear();
  for (auto& s : scenes) searched.push_back(s.get());
  searched.push_back(kept.get());
  index.treeChanged();
}

std::vector<Component*> World::allComponents(bool includeInactive) const { return findAll<Component>(includeInactive); }

size_t World::liveObjectCount() const {
  size_t n = 0;
  for (Scene* s : sceneList()) n += s->allObjects().size();
  return n;
}

// Passing true counts switched-off components as well; those of templates stay out because
// `searched` does not hold their scene.
size_t World::liveComponentCount() const { return impl_->index.find(typeQuery<Component>(), true, impl_->searched).size(); }

}  // namespace eng
