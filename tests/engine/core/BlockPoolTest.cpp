#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using eng::BlockPool;

// More blocks than one chunk holds, so every size also crosses into a second and third chunk.
constexpr int BlocksPerSize = 80;

TEST(BlockPoolTest, LiveBlocksNeverOverlapAndKeepTheHeapAlignment) {
  // Around each size class's edges, the largest pooled size and beyond it (the heap's).
  const size_t sizes[] = {
      1, 8, 15, 16, 17, 48, 49, 200, BlockPool::LargestPooled - 1, BlockPool::LargestPooled, BlockPool::LargestPooled + 1, 4096};
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < BlocksPerSize; ++i) {
      auto* b = static_cast<unsigned char*>(BlockPool::take(size));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
      // Every byte the request asked for is written: a block shorter than that, or one handed out
      // twice, spoils a neighbour's pattern.
      std::memset(b, i + 1, size);
      blocks.push_back(b);
    }
    for (int i = 0; i < BlocksPerSize; ++i) {
      const unsigned char* b = blocks[static_cast<size_t>(i)];
      size_t wrong = 0;
      for (size_t k = 0; k < size; ++k) wrong += b[k] != static_cast<unsigned char>(i + 1);
      EXPECT_EQ(wrong, 0u) << "block " << i;
    }
    for (unsigned char* b : blocks) BlockPool::give(b, size);
  }
}

TEST(BlockPoolTest, AGivenBackBlockServesTheNextRequestOfItsSizeOnly) {
#if !ENG_BLOCK_POOLS
  GTEST_SKIP() << "the sanitised build takes every block from the heap";
#else
  struct Case {
    size_t given, next;
    bool same;
  };
  // Blocks are whole multiples of 16 bytes: 33..48 share one, 49 needs the next.
  const Case cases[] = {{40, 40, true},  {40, 33, true}, {40, 48, true},    {40, 49, false},
                        {40, 32, false}, {16, 1, true},  {1024, 1009, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.given << " then " << c.next);
    void* keep = BlockPool::take(c.given);  // the list is not empty after the give below
    void* b = BlockPool::take(c.given);
    BlockPool::give(b, c.given);
    void* again = BlockPool::take(c.next);
    EXPECT_EQ(again == b, c.same);
    BlockPool::give(again, c.next);
    BlockPool::give(keep, c.given);
  }
#endif
}

TEST(BlockPoolTest, ContainersOverThePoolKeepTheirElementsWhileTheyGrowShrinkAndCopy) {
  // Grown one by one the list moves through every size class and past the largest pooled block;
  // a block given back as larger than it is would be handed out over its neighbours.
  using Entry = std::pair<std::string, float>;
  std::vector<Entry, eng::PoolAllocator<Entry>> pooled;
  std::vector<Entry> plain;
  std::vector<std::vector<Entry, eng::PoolAllocator<Entry>>> copies;
  for (int i = 0; i < 300; ++i) {
    // Names long enough to live on the heap beside the pooled list.
    Entry e{"property number " + std::to_string(i), static_cast<float>(i)};
    pooled.push_back(e);
    plain.push_back(e);
    if (i % 7 == 0) copies.push_back(pooled);
    if (i % 11 == 0) {
      pooled.erase(pooled.begin());
      plain.erase(plain.begin());
      pooled.shrink_to_fit();
    }
  }
  ASSERT_EQ(pooled.size(), plain.size());
  EXPECT_TRUE(std::equal(pooled.begin(), pooled.end(), plain.begin()));
  for (size_t k = 0; k < copies.size(); ++k) {
    ASSERT_FALSE(copies[k].empty());
    EXPECT_EQ(copies[k].back().second, static_cast<float>(k * 7)) << "copy " << k;
  }

  auto shared = std::allocate_shared<std::vector<Entry, eng::PoolAllocator<Entry>>>(eng::PoolAllocator<Entry>(), pooled);
  std::weak_ptr<std::vector<Entry, eng::PoolAllocator<Entry>>> watch = shared;
  EXPECT_TRUE(std::equal(shared->begin(), shared->end(), plain.begin()));
  shared.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
