/*
 * Checks eng::Json from text to values and back: what parse accepts, where it says a refused text
 * goes wrong, how values are read, copied and changed, and what dump writes. Most cases parse a
 * text and compare the values or the dumped form, so reader and writer are tested together.
 * Reading with the wrong kind, a missing key or an index past the end yields a neutral value
 * instead of a failure, which lets lookups be chained.
 */
#include "engine/core/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(JsonTest, ReadsValuesAndKeepsTheKeyOrder) {
  std::string error;
  // The long number is 2^64 - 1, which fits an unsigned 64-bit integer but neither a signed one
  // nor, exactly, a double.
  auto j = eng::Json::parse(R"({"z": 1, "a": [true, -2, 18446744073709551615, 1.5, "s", null], "m": {"k": {}}})", &error);
  ASSERT_TRUE(j.has_value()) << error;
  EXPECT_THAT(j->keys(), ElementsAre("z", "a", "m"));
  const eng::Json& a = j->get("a");
  ASSERT_EQ(a.size(), 6u);
  EXPECT_TRUE(a.at(0).asBool());
  EXPECT_EQ(a.at(1).asInt(), -2);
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
  // Recursing once per level this deep could overflow the stack, whether in parsing, copying or
  // destroying the value.
  const int depth = 100000;
  std::string deep = std::string(depth, '[') + "7" + std::string(depth, ']');
  auto j = eng::Json::parse(deep);
  ASSERT_TRUE(j.has_value());
  const eng::Json* at = &*j;
  for (int i = 0; i < depth; ++i) at = &at->at(0);
  EXPECT_EQ(at->asInt(), 7);
  eng::Json copy = j->at(0);
  at = &copy;
  // The copy starts one level in, at j->at(0), so one step fewer leads to the 7.
  for (int i = 1; i < depth; ++i) at = &at->at(0);
  EXPECT_EQ(at->asInt(), 7) << "copies go as deep as the text";
  // Writing gives up with a placeholder, itself a valid JSON string, instead of following all the
  // levels.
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
  // Setting an existing key replaces its value but keeps its place, so "b" is still written ahead
  // of "a".
  built.set("b", eng::Json("again"));
  EXPECT_EQ(built.dump(), R"({"b":"again","a":[1,2,3]})");
  EXPECT_EQ(eng::Json(std::string("\xFF")).dump(), "\"\xEF\xBF\xBD\"") << "bad UTF-8 is replaced when written, never thrown";
  // The float is widened, not re-read from its decimal form: 0.1f becomes about 0.1000000015,
  // which differs from the double 0.1.
  EXPECT_EQ(eng::Json(0.1f).asDouble(), static_cast<double>(0.1f));
}

TEST(JsonTest, ReadsStandardTextAsWrittenBeforeAndWritesItBackTheSameWay) {
  struct Case {
    std::string text, compact;
  };
  // A leading byte order mark is skipped. Integers just past 64 bits turn into doubles, and 1e-400
  // becomes 0.0. A repeated key takes the last value at the first one's place, so "a" is written
  // first with [3].
  const Case cases[] = {
      {"\xEF\xBB\xBF {\"a\": 1} \n", R"({"a":1})"},
      {"[-0, 0.5, 1e2, -1E-2, 18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
       "[0,0.5,100.0,-0.01,18446744073709551615,1.8446744073709552e+19,-9223372036854775808,-9.223372036854776e+18]"},
      {"[1e-400, 0.1, 1e21, 5e-324, 3.4028234663852886e+38]", "[0.0,0.1,1e+21,5e-324,3.4028234663852886e+38]"},
      {R"("\u00e9\ud83d\ude00\n\"\/\b\f\r\t\u0001\u001f")", "\"\xC3\xA9\xF0\x9F\x98\x80\\n\\\"/\\b\\f\\r\\t\\u0001\\u001f\""},
      {R"({"a": 1, "b": 2, "a": [3]})", R"({"a":[3],"b":2})"},
      {R"({"e": {}, "l": [[], [{}]]})", R"({"e":{},"l":[[],[{}]]})"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto j = eng::Json::parse(c.text, &error);
    ASSERT_TRUE(j.has_value()) << c.text << ": " << error;
    EXPECT_EQ(j->dump(), c.compact) << c.text;
  }
  auto kinds = eng::Json::parse("[1, -1, 1.0, 18446744073709551616]");
  // The kind follows the text: a plain 1 is Unsigned, a minus sign makes it Integer, and 1.0 stays
  // Float although its value is whole.
  EXPECT_EQ(kinds->at(0).kind(), eng::Json::Kind::Unsigned);
  EXPECT_EQ(kinds->at(1).kind(), eng::Json::Kind::Integer);
  EXPECT_EQ(kinds->at(2).kind(), eng::Json::Kind::Float);
  EXPECT_EQ(kinds->at(3).kind(), eng::Json::Kind::Float) << "too large for 64 bits reads as a double";
  EXPECT_EQ(eng::Json::parse(R"({"k": [1, {"x": null}], "s": "v"})")->dump(2),
            "{\n  \"k\": [\n    1,\n    {\n      \"x\": null\n    }\n  ],\n  \"s\": \"v\"\n}");
}

TEST(JsonTest, RefusesWhatTheStandardDoesNotAllowSayingWhere) {
  struct Case {
    std::string text, where;
  };
  const Case cases[] = {
      {"", "the text is empty"},
      {" \n\t\r\n", "the text is empty"},
      {"{", "line 1, column 2"},
      {"[1,]", "line 1, column 4"},
      {"{\"a\":1,}", "line 1, column 8"},
      {"01", "line 1, column 2"},
      {"1.", "line 1, column 3"},
      {".5", "line 1, column 1"},
      {"+1", "line 1, column 1"},
      {"1e", "line 1, column 3"},
      {"nul", "line 1, column 4"},
      {"NaN", "line 1, column 1"},
      {"1e400", "line 1, column 5"},
      {"[1] 2", "line 1, column 5"},
      {"{'a': 1}", "line 1, column 2"},
      {"{\"a\" 1}", "line 1, column 6"},
      {"\"abc", "line 1, column 5"},
      {"\"\x01\"", "line 1, column 2"},
      {"\"\xC0\x80\"", "line 1, column 2"},
      {"\"\xED\xA0\x80\"", "line 1, column 3"},
      {R"("\ud800")", "line 1, column 8"},
      {R"("\udc00")", "line 1, column 7"},
      {R"("\x")", "line 1, column 3"},
      {std::string("[1,\0]", 5), "line 1, column 4"},
      {"{\n  \"a\": ,\n}", "line 2, column 8"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(eng::Json::parse(c.text, &error).has_value()) << c.text;
    // An empty text has no position to point at, so its message is compared without the "parse
    // error at" prefix.
    EXPECT_THAT(error, HasSubstr(c.where.starts_with("line ") ? "parse error at " + c.where : c.where)) << c.text;
  }
}

}  // namespace
