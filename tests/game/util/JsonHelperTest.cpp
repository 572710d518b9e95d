/*
 * Checks that a vector written to JSON as an object with an "Items" array reads back with equal
 * items, for strings and for Range. Reading has two ways to give no list: absent or null Items
 * yield an empty result, while malformed text or a wrong type throws eng::LoadError.
 */
#include "game/util/JsonHelper.h"

#include <gtest/gtest.h>

#include "game/util/Range.h"

namespace {

TEST(JsonHelper, ArraysTravelAsObjects) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int32_t>{}), R"({"Items":[]})");
  auto empty = JsonHelper::FromJson<int32_t>(R"({"Items":[]})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  std::vector<std::string> words = {"a", "b \"c\""};
  EXPECT_EQ(JsonHelper::ToJson(words), R"({"Items":["a","b \"c\""]})");
  EXPECT_EQ(JsonHelper::FromJson<std::string>(JsonHelper::ToJson(words, true)), words);
  EXPECT_NE(JsonHelper::ToJson(words, true).find('\n'), std::string::npos);

  std::vector<Range> ranges = {Range(1, 2), Range(-0.5f, 3)};
  auto back = JsonHelper::FromJson<Range>(JsonHelper::ToJson(ranges));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].min, -0.5f);
  EXPECT_EQ((*back)[1].max, 3);
}

TEST(JsonHelper, AbsentItemsAndBadText) {
  EXPECT_FALSE(JsonHelper::FromJson<int32_t>("{}"));
  EXPECT_FALSE(JsonHelper::FromJson<int32_t>(R"({"Items":null})"));
  const char* bad[] = {"", "[1]", R"({"Items":[1,)", R"({"Items":["x"]})", R"({"Items":5})"};
  for (const char* text : bad) EXPECT_THROW(JsonHelper::FromJson<int32_t>(text), eng::LoadError) << text;
  // 50,000 nested arrays must end in LoadError, so the depth has to be limited instead of
  // recursing until the stack runs out.
  std::string deep = R"({"Items":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  EXPECT_THROW(JsonHelper::FromJson<int32_t>(deep), eng::LoadError);
}

}  // namespace
