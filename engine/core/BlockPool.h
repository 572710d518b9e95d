#pragma once
#include <cstddef>
#include <limits>
#include <memory>
#include <new>

// Address sanitising needs every block to come from the heap it watches.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_BLOCK_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_BLOCK_POOLS 0
#endif
#endif
#ifndef ENG_BLOCK_POOLS
#define ENG_BLOCK_POOLS 1
#endif

namespace eng {

/// Lists of free memory blocks by size, one set per thread, for what comes and goes by the hundred
/// in one frame (scene objects, components, the physics world's records of a burst of clones).
/// A block given back serves the next request of its size instead of going back to the heap.
class BlockPool {
 public:
  /// The largest request served from the lists, in bytes; larger ones go to the heap.
  static constexpr size_t LargestPooled = 1024;

  /// A block of at least `size` bytes, aligned as the heap aligns.
  static void* take(size_t size);
  /// Gives back a block that take(size) handed out, with the same size.
  static void give(void* block, size_t size) noexcept;
};

/// Class-level allocation through the pool, for a type with `new` and `delete` of its own:
/// `struct Record : PooledBlocks { ... };`. The sanitised build uses the heap.
struct PooledBlocks {
#if ENG_BLOCK_POOLS
  static void* operator new(size_t size) { return BlockPool::take(size); }
  static void operator delete(void* p, size_t size) noexcept { BlockPool::give(p, size); }
  static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, size_t size, std::align_val_t align) noexcept { ::operator delete(p, size, align); }
#endif
};

/// A standard allocator over the pool, for the containers and shared objects that a clone makes
/// for each copy (a renderer's own material and its property lists). The sanitised build uses the
/// heap.
template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= 16, "the pool's blocks are aligned as the heap aligns");

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
#if ENG_BLOCK_POOLS
    return static_cast<T*>(BlockPool::take(n * sizeof(T)));
#else
    return std::allocator<T>().allocate(n);
#endif
  }
  void deallocate(T* p, size_t n) noexcept {
#if ENG_BLOCK_POOLS
    BlockPool::give(p, n * sizeof(T));
#else
    std::allocator<T>().deallocate(p, n);
#endif
  }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace eng
