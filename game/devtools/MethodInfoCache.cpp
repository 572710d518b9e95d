#include "game/devtools/MethodInfoCache.h"

void MethodInfoCache::Invoke() {
  // An owner that went away with its scene has nothing left to call.
  if (void* self = ownerData()) Method->invoke(self);
}
