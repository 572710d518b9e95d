/*
 * Checks integer formatting and remapping with tables that sit on the boundaries where the output
 * changes form.
 */
#include "game/util/IntEx.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(IntEx, Ordinals) {
  // 11 to 13 take "th" despite their last digit, and so do 111 to 113, so the last two digits
  // decide. Zero and negatives get no suffix.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"},       {-3, "-3"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
      {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},
      {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {121, "121st"}, {1000, "1000th"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(IntEx::ToOrdinal(n), text) << n;
}

TEST(IntEx, KiloFormatAtEachBoundary) {
  // Shortened values are cut off, not rounded: 99999 gives 99K. Negative numbers are only grouped,
  // however large they are.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {9999, "9,999"},
      {10000, "10K"},
      {12345, "12K"},
      {99999, "99K"},
      {100000, "100K"},
      {9999999, "9,999K"},
      {10000000, "10M"},
      {99999999, "99M"},
      {100000000, "100M"},
      {std::numeric_limits<int32_t>::max(), "2,147M"},
      {-20000, "-20,000"},
      {-999, "-999"},
      {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(IntEx::KiloFormat(n), text) << n;
}

TEST(IntEx, Remap) {
  EXPECT_FLOAT_EQ(IntEx::Remap(5, 0, 10, 100, 200, false), 150);
  // Without clamping the line runs on past the range: 100 + 20 / 10 * 100 = 300.
  EXPECT_FLOAT_EQ(IntEx::Remap(20, 0, 10, 100, 200, false), 300);
  EXPECT_FLOAT_EQ(IntEx::Remap(20, 0, 10, 100, 200, true), 200);
  EXPECT_FLOAT_EQ(IntEx::Remap(-5, 0, 10, 100, 200, true), 100);
  EXPECT_FLOAT_EQ(IntEx::Remap01(15, 10, 20), 0.5f);
  EXPECT_FLOAT_EQ(IntEx::Remap01(25, 10, 20), 1);
  EXPECT_FLOAT_EQ(IntEx::Remap01(5, 10, 20), 0);
}

}  // namespace
