/*
 * Goes through the reflected getter and setter; once the owner is gone, reads give an empty value
 * and writes do nothing.
 */
#include "game/devtools/FieldInfoCache.h"

eng::Value FieldInfoCache::GetValue() const {
  void* self = ownerData();
  return self ? Field->get(self) : eng::Value();
}

void FieldInfoCache::SetValue(const eng::Value& value) {
  if (void* self = ownerData(); self && Field->set) Field->set(self, value);
}
