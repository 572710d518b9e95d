/*
 * Checks integer and float draws from one shared, seedable source. Each test seeds it first, so
 * its draws do not depend on the tests run before it. Integer ranges exclude the upper bound,
 * while float ranges include both ends.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomTest, IntegerRangesLeaveOutTheUpperBound) {
  eng::Random::seed(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(eng::Random::range(-2, 3));
  // Equality checks two things: 3 did not come up, and the 2000 draws reached the other five
  // values.
  EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(eng::Random::range(0, 1), 0);
  EXPECT_EQ(eng::Random::range(5, 5), 5);
  EXPECT_EQ(eng::Random::range(5, 2), 5) << "an empty range gives its lower bound";
  std::set<int32_t> wide;
  // The span is 2^32 - 1, too large for int32_t, so upper minus lower would overflow in that type.
  for (int i = 0; i < 64; ++i) wide.insert(eng::Random::range(INT32_MIN, INT32_MAX));
  EXPECT_GT(wide.size(), 60u) << "the full span works without overflow";
  EXPECT_EQ(wide.count(INT32_MAX), 0u);
}

TEST(RandomTest, FloatRangesReachBothEnds) {
  // Seeds whose first draw is the largest and the smallest the source can give.
  eng::Random::seed(14784396);
  EXPECT_EQ(eng::Random::range(2.0f, 7.0f), 7.0f);
  eng::Random::seed(68341133);
  EXPECT_EQ(eng::Random::range(2.0f, 7.0f), 2.0f);
  eng::Random::seed(14784396);
  EXPECT_EQ(eng::Random::value(), 1.0f);

  eng::Random::seed(3);
  for (int i = 0; i < 10000; ++i) {
    float v = eng::Random::range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    // Bounds in reverse order still give a value between them.
    float r = eng::Random::range(5.0f, -5.0f);
    ASSERT_GE(r, -5.0f);
    ASSERT_LE(r, 5.0f);
  }
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  auto draws = [](int32_t seed) {
    eng::Random::seed(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      // Integer and float draws alternate, so the seed must fix the mixed sequence too.
      out.push_back(static_cast<float>(eng::Random::range(0, 1000)));
      out.push_back(eng::Random::range(-1.0f, 1.0f));
    }
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
  EXPECT_EQ(draws(-5), draws(-5));
}

}  // namespace
