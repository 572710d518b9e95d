/*
 * Resolves the owner anew on each call, so nothing stale is kept.
 */
#include "game/devtools/CommandInfoCache.h"

#include "engine/core/Type.h"

void* CommandInfoCache::ownerData() const {
  eng::Component* c = Owner.get();
  return c ? c->type().view(c).ptr : nullptr;
}
