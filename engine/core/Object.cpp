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

#if ENG_OBJECT_POOLS
namespace {
// Blocks are multiples of 16 bytes (the heap's own alignment); larger objects use the heap.
constexpr size_t Granule = 16;
constexpr size_t LargestPooled = 1024;
constexpr size_t BlocksPerChunk = 32;

struct FreeBlock {
  FreeBlock* next;
};
// Chunks are never handed back: their blocks serve the next objects of their size, so a level's
// objects reuse the last level's memory and the total stays at the most that were alive at once.
thread_local FreeBlock* freeBlocks[LargestPooled / Granule] = {};

size_t sizeClass(size_t size) { return (size + Granule - 1) / Granule - 1; }
}  // namespace

void* Object::operator new(std::size_t size) {
  if (size == 0 || size > LargestPooled) return ::operator new(size);
  const size_t c = sizeClass(size);
  FreeBlock*& head = freeBlocks[c];
  if (!head) {
    const size_t block = (c + 1) * Granule;
    char* chunk = static_cast<char*>(::operator new(block* BlocksPerChunk));
    for (size_t i = BlocksPerChunk; i-- > 0;) {
      auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
      b->next = head;
      head = b;
    }
  }
  FreeBlock* b = head;
  head = b->next;
  return b;
}

void Object::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size == 0 || size > LargestPooled) {
    ::operator delete(p, size);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  FreeBlock*& head = freeBlocks[sizeClass(size)];
  b->next = head;
  head = b;
}
#endif

}  // namespace eng
