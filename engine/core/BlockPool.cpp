#include "engine/core/BlockPool.h"

#include <new>

namespace eng {

namespace {
// Blocks are multiples of 16 bytes (the heap's own alignment).
constexpr size_t Granule = 16;
constexpr size_t BlocksPerChunk = 32;

struct FreeBlock {
  FreeBlock* next;
};
// Chunks are never handed back: their blocks serve the next requests of their size, so a level's
// objects reuse the last level's memory and the total stays at the most that were alive at once.
thread_local FreeBlock* freeBlocks[BlockPool::LargestPooled / Granule] = {};

size_t sizeClass(size_t size) { return (size + Granule - 1) / Granule - 1; }
}  // namespace

void* BlockPool::take(size_t size) {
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

void BlockPool::give(void* p, size_t size) noexcept {
  if (!p) return;
  if (size == 0 || size > LargestPooled) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  FreeBlock*& head = freeBlocks[sizeClass(size)];
  b->next = head;
  head = b;
}

}  // namespace eng
