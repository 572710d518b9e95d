#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/BlockPool.h"

namespace eng {

class TypeInfo;

/// Base of everything a handle can point at (scene objects and components). Each live object owns
/// a slot in a process-wide table; the slot's generation changes when the object goes away, so a
/// handle to it can tell "destroyed" from "never set" without touching freed memory.
///
/// Scene objects and components come and go by the hundred in one frame (a burst of clones, a
/// level's unload): their memory comes from the block pool instead of the heap.
class Object : public PooledBlocks {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  /// The reflected type of this object.
  virtual const TypeInfo& type() const = 0;

  /// The live object in a slot with that generation, or null.
  static Object* resolve(uint32_t slot, uint32_t generation);
  /// One entry of the table: handles resolve through it many times a frame, so its reading is
  /// inline (below) and only the table's upkeep is in Object.cpp.
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  /// Live objects in the table (leak checks).
  static size_t liveCount();

 private:
  uint32_t slot_;
  uint32_t generation_;
};

namespace detail {
// The table's storage as the inline reading sees it; the table updates both when it grows.
// Plain zero-initialised values, so a handle resolved during static start-up reads an empty table.
inline Object::Slot* objectSlots = nullptr;
inline uint32_t objectSlotCount = 0;
}  // namespace detail

inline Object* Object::resolve(uint32_t slot, uint32_t generation) {
  // Slot 0 is never used and holds no object: a handle that was never set finds nothing there.
  if (slot >= detail::objectSlotCount) return nullptr;
  const Slot& s = detail::objectSlots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace eng

/// Declares a reflected object type's pair: the table (built with describe in the type's .cpp) and
/// the override that hands it out. Written as `ENG_REFLECTED();` in the class body, or as
/// `ENG_REFLECTED() { ... }` with the table built in place (a template, a type local to a test).
#define ENG_REFLECTED()                                                 \
  const ::eng::TypeInfo& type() const override { return staticType(); } \
  static const ::eng::TypeInfo& staticType()
