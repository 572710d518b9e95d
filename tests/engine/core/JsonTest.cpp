/*
 * Checks how JSON text becomes values and is written back. The first test parses one document and
 * reads it through accessors that answer with neutral values for a missing key, index or wrong
 * kind, the second takes nesting to 100000 levels, and the third changes copies and watches that
 * their source keeps its contents.
 */
#include "engine/core/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(JsonTest, ReadsValuesAndKeepsTheKeyOrder) {
  std::string error;
  auto j = eng::Json::parse(R"({"z": 1, "a": [true, -2, 18446744073709551615, 1.5, "s", null], "m": {"k": {}}})", &error);
  ASSERT_TRUE(j.has_value()) << error;
  EXPECT_THAT(j->keys(), ElementsAre("z", "a", "m"));
  const eng::Json& a = j->get("a");
  ASSERT_EQ(a.size(), 6u);
  EXPECT_TRUE(a.at(0).asBool());
  EXPECT_EQ(a.at(1).asInt(), -2);
  // 18446744073709551615 is 2^64 - 1, beyond the int64 range, so it needs the unsigned kind to
  // keep its exact value.
  EXPECT_EQ(a.at(2).kind(), eng::Json::Kind::Unsigned);
  EXPECT_EQ(a.at(2).asUnsigned(), 18446744073709551615u);
  EXPECT_EQ(a.at(3).asDouble(), 1.5);
  EXPECT_EQ(a.at(4).asString(), "s");
  EXPECT_TRUE(a.at(5).isNull());
  EXPECT_TRUE(a.at(99).isNull()) << "out of range reads as null";
  EXPECT_TRUE(j->get("missing").isNull());
  EXPECT_TRUE(j->get("m").get("k").isObject());
  EXPECT_EQ(a.at(4).asInt(), 0) << "the wrong kind reads as a neutral value";
  EXPECT_EQ(a.at(4).kindName(), "string");
  EXPECT_EQ(&j->get("a"), &a) << "children are handed out by reference, made once";

  EXPECT_FALSE(eng::Json::parse("{\"a\": ", &error).has_value());
  EXPECT_THAT(error, HasSubstr("parse error"));
}

TEST(JsonTest, DeepTextIsReadWithoutExhaustingTheStack) {
  const int depth = 100000;
  std::string deep = std::string(depth, '[') + "7" + std::string(depth, ']');
  auto j = eng::Json::parse(deep);
  ASSERT_TRUE(j.has_value());
  const eng::Json* at = &*j;
  for (int i = 0; i < depth; ++i) at = &at->at(0);
  EXPECT_EQ(at->asInt(), 7);
  // The copy starts one array further in, so 99999 steps lead from it to the 7; hence the loop
  // below counts from 1.
  eng::Json copy = j->at(0);
  at = &copy;
  for (int i = 1; i < depth; ++i) at = &at->at(0);
  EXPECT_EQ(at->asInt(), 7) << "copies go as deep as the text";
  EXPECT_EQ(copy.dump(), "\"(nested too deep to write)\"");
  EXPECT_EQ(j->at(0).at(0).size(), 1u);
}

TEST(JsonTest, ChangingACopyLeavesTheOriginal) {
  auto j = eng::Json::parse(R"({"list": [1, 2], "name": "x"})");
  eng::Json list = j->get("list");
  list.push(eng::Json(3));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(j->get("list").size(), 2u);

  eng::Json built = eng::Json::object();
  built.set("b", eng::Json(int64_t{1}));
  built.set("a", list);
  // Setting a key a second time replaces its value in its old place: b stays ahead of a in the
  // dump.
  built.set("b", eng::Json("again"));
  EXPECT_EQ(built.dump(), R"({"b":"again","a":[1,2,3]})");
  EXPECT_EQ(eng::Json(std::string("\xFF")).dump(), "\"\xEF\xBF\xBD\"") << "bad UTF-8 is replaced when written, never thrown";
  EXPECT_EQ(eng::Json(0.1f).asDouble(), static_cast<double>(0.1f));
}

}  // namespace
