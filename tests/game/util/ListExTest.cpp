/*
 * Exercises the list helpers: finding the item after a given one, shuffling, and plain or weighted
 * random picks. The random tests seed the shared eng::Random first, so a run repeats exactly, then
 * draw hundreds of times and compare the set of results with what can come out.
 */
#include "game/util/ListEx.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"

namespace {

using Strings = std::vector<std::string>;
const Strings abc = {"a", "b", "c"};

TEST(ListEx, NextItems) {
  EXPECT_EQ(ListEx::GetNextInLoop(abc, "a"), "b");
  EXPECT_EQ(ListEx::GetNextInLoop(abc, "c"), "a");
  // An unknown item counts as standing before the first one, so both GetNextInLoop and GetNext
  // answer with the first item.
  EXPECT_EQ(ListEx::GetNextInLoop(abc, "x"), "a");
  EXPECT_THROW(ListEx::GetNextInLoop(Strings{}, "a"), std::out_of_range);
  EXPECT_EQ(ListEx::GetNextInLoop(std::vector<int32_t>{3, 3, 4}, 3), 3) << "the first equal item counts";

  EXPECT_EQ(ListEx::GetNext(abc, "b"), "c");
  EXPECT_EQ(ListEx::GetNext(abc, "c"), "");
  EXPECT_EQ(ListEx::GetNext(abc, "x"), "a");
  EXPECT_EQ(ListEx::GetNext(Strings{}, "a"), "");
  std::vector<const int*> pointers = {nullptr};
  int one = 1;
  pointers[0] = &one;
  // The last item has no successor, so GetNext returns an empty item: an empty string above, a
  // null pointer here.
  EXPECT_EQ(ListEx::GetNext(pointers, &one), nullptr);
}

TEST(ListEx, ShuffleReachesEveryOrderAndKeepsTheItems) {
  eng::Random::seed(7);
  std::set<Strings> orders;
  for (int i = 0; i < 600; ++i) {
    Strings s = abc;
    ListEx::Shuffle(s);
    Strings sorted = s;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, abc);
    orders.insert(s);
  }
  EXPECT_EQ(orders.size(), 6u) << "an item may stay where it is, and every order comes out";
  Strings empty, single = {"x"};
  ListEx::Shuffle(empty);
  ListEx::Shuffle(single);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(single, Strings{"x"});
}

TEST(ListEx, RandomElements) {
  eng::Random::seed(3);
  const std::vector<int32_t> five = {0, 1, 2, 3, 4};
  std::set<int32_t> all, kept, tail, wrapped;
  for (int i = 0; i < 500; ++i) {
    all.insert(ListEx::RandomElement(five));
    // A vector as second argument lists items to leave out, while a single integer is the lowest
    // index to draw from.
    kept.insert(ListEx::RandomElement(five, std::vector<int32_t>{1, 3}));
    tail.insert(ListEx::RandomElement(five, 3));
    wrapped.insert(ListEx::RandomElement(five, 7));
  }
  EXPECT_EQ(all, (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(kept, (std::set<int32_t>{0, 2, 4}));
  EXPECT_EQ(tail, (std::set<int32_t>{3, 4}));
  EXPECT_EQ(wrapped, (std::set<int32_t>{2, 3, 4})) << "count 5, minIndex 7: indices 2..4";
  EXPECT_THROW(ListEx::RandomElement(std::vector<int32_t>{}), std::out_of_range);
  EXPECT_THROW(ListEx::RandomElement(five, five), std::out_of_range);
  EXPECT_THROW(ListEx::RandomElement(std::vector<int32_t>{}, 0), std::out_of_range);
}

TEST(ListEx, WeightedIndexEdges) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ListEx::GetRandomWeightedIndex({}), -1);
  EXPECT_EQ(ListEx::GetRandomWeightedIndex({0, 0}), -1);
  EXPECT_EQ(ListEx::GetRandomWeightedIndex({-1, -2}), -1);

  // The first infinite weight wins without drawing: the shared sequence is untouched.
  eng::Random::seed(11);
  float expected = eng::Random::value();
  // Reseeding puts the sequence back at its start, so a draw inside the next call would shift it
  // and the value read afterwards would differ.
  eng::Random::seed(11);
  EXPECT_EQ(ListEx::GetRandomWeightedIndex({1, inf, 5, inf}), 1);
  EXPECT_EQ(eng::Random::value(), expected);

  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(ListEx::GetRandomWeightedIndex({-1, 2}), 1);
    // NaN must be skipped, not summed, because a total that includes NaN is itself NaN and no
    // comparison with it holds.
    ASSERT_EQ(ListEx::GetRandomWeightedIndex({nan, 2, nan}), 1);
    ASSERT_EQ(ListEx::GetRandomWeightedIndex({-inf, 0, 3}), 2);
  }
}

TEST(ListEx, WeightedIndexFollowsTheWeights) {
  eng::Random::seed(5);
  std::map<int32_t, int> hits;
  const int n = 8000;
  for (int i = 0; i < n; ++i) ++hits[ListEx::GetRandomWeightedIndex({1, 0, 3})];
  EXPECT_EQ(hits.count(1), 0u);
  EXPECT_EQ(hits.count(-1), 0u);
  // The weights sum to 4, so index 2 expects 3/4. Over 8000 draws the standard deviation is about
  // 0.005, which makes the tolerance roughly six of them.
  EXPECT_NEAR(hits[2] / double(n), 0.75, 0.03);
}

}  // namespace
