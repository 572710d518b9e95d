/*
 * Compares the text eng::toText gives for a table of values with fixed strings, under a decimal
 * comma locale when the machine offers one, and checks which values eng::isNone counts as nothing.
 */
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "engine/core/Type.h"

namespace {

TEST(ValueTest, TextFormsAreShortAndIndependentOfTheLocale) {
  // A decimal comma locale must not leak into the text (when the machine has one).
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the string setlocale returns may be overwritten by the next setlocale
  // call.
  std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  struct Case {
    eng::Value value;
    const char* text;
  };
  // The int64 case is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would print a last digit of 2. The colour's alpha is 0.5 * 255 = 127.5, rounded up to 128, hex
  // 80.
  const std::vector<Case> cases = {
      {eng::Value(), ""},
      {eng::Value(true), "True"},
      {eng::Value(false), "False"},
      {eng::Value(int32_t{-12}), "-12"},
      {eng::Value(int64_t{9007199254740993}), "9007199254740993"},
      {eng::Value(0.1f), "0.1"},
      {eng::Value(1.0f / 3.0f), "0.33333334"},
      {eng::Value(0.1), "0.1"},
      {eng::Value(1e21), "1e+21"},
      // Round numbers in plain decimals, as a player reads them, up to where digits run long.
      {eng::Value(100000.0f), "100000"},
      {eng::Value(2000000.0f), "2000000"},
      {eng::Value(1e15), "1000000000000000"},
      {eng::Value(1e16), "1e+16"},
      {eng::Value(0.0001f), "0.0001"},
      {eng::Value(0.00001f), "1e-05"},
      {eng::Value(std::numeric_limits<float>::infinity()), "Infinity"},
      {eng::Value(std::nan("")), "NaN"},
      {eng::Value(std::string("text")), "text"},
      {eng::Value(eng::Vec3(1, 2.5f, -3)), "(1, 2.5, -3)"},
      {eng::Value(eng::Color(1, 0, 0, 0.5f)), "#FF000080"},
      {eng::Value(eng::EnumValue{2, "Rope"}), "Rope"},
      {eng::Value(eng::EnumValue{7, ""}), "7"},
      {eng::Value(eng::ObjectView{}), ""},
  };
  // EXPECT rather than ASSERT, so a failing case does not return before the locale is put back.
  for (const Case& c : cases) EXPECT_EQ(eng::toText(c.value), c.text);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(eng::isNone(eng::Value()));
  EXPECT_TRUE(eng::isNone(eng::Value(eng::ObjectView{})));
  EXPECT_FALSE(eng::isNone(eng::Value(int32_t{0})));
}

}  // namespace
