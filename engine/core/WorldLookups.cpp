// The world's lookups: what find/findAll walk, and the counts the leak checks use.
#include "engine/core/WorldImpl.h"

namespace eng {

std::vector<Component*> World::allComponents(bool includeInactive) const { return findAll<Component>(includeInactive); }

size_t World::liveObjectCount() const {
  size_t n = 0;
  for (Scene* s : sceneList()) n += s->allObjects().size();
  return n;
}

size_t World::liveComponentCount() const { return allComponents(true).size(); }

}  // namespace eng
