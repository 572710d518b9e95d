/*
 * Keeps the slot table through which handles find live objects. Construction takes a freed slot or
 * appends one; destruction empties the slot and raises its generation before offering it for
 * reuse, so old handles stop matching.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {
using Slot = Object::Slot;
struct SlotTable {
  // Slot 0 is never used: a handle with slot 0 means "never set".
  std::vector<Slot> slots{1};
  std::vector<uint32_t> free;
  size_t live = 0;
};
SlotTable& table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  auto& t = table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    // Growth can move the vector's storage, which would leave the old pointer dangling.
    detail::objectSlots = t.slots.data();
    detail::objectSlotCount = static_cast<uint32_t>(t.slots.size());
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
  ++t.live;
}

Object::~Object() {
  auto& t = table();
  t.slots[slot_].object = nullptr;
  ++t.slots[slot_].generation;
  t.free.push_back(slot_);
  --t.live;
}

size_t Object::liveCount() { return table().live; }

}  // namespace eng
