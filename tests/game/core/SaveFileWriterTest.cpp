/*
 * Pins down the exact text that SaveFileWriter produces and what it leaves out. Probe, with its
 * base and its nested struct, carries marked members of many value kinds next to unmarked ones;
 * saveText() writes it, and the tests compare the text literally or parse it back with eng::Json.
 * Members reach the text when they are described with SaveMeAttribute and can be set, and they are
 * sorted by NameLess instead of by declaration. Zero numbers, false, None and absent optionals are
 * skipped.
 */
#include "game/core/SaveFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Type.h"
#include "game/core/SaveMeAttribute.h"
#include "game/flow/GameModel.h"

namespace {

enum class Tint { None, Red, Green };
}  // namespace

// A specialization has to stand in a namespace that encloses eng, so the unnamed namespace is
// closed around it. The names follow the enumerator values: Green is 2 and is written as names[2].
template <>
struct eng::EnumNames<Tint> {
  static constexpr std::string_view typeName = "Tint";
  static constexpr std::array<std::string_view, 3> names = {"None", "Red", "Green"};
};

namespace {

// Gives Probe an inherited member, to show that base members join the same sorted list as its own.
struct ProbeBase {
  static const eng::TypeInfo& staticType() {
    static const eng::TypeInfo& t = eng::describe<ProbeBase>("WriterProbeBase").field<&ProbeBase::Zeta>(SaveMeAttribute{}).done();
    return t;
  }
  int32_t Zeta = 0;
};

// B is described before A but written after it, so nested objects are sorted as well. Hidden
// carries no attribute and stays out even when it holds 5.
struct Inner {
  static const eng::TypeInfo& staticType() {
    static const eng::TypeInfo& t = eng::describe<Inner>("WriterProbeInner")
                                        .field<&Inner::B>(SaveMeAttribute{})
                                        .field<&Inner::A>(SaveMeAttribute{})
                                        .field<&Inner::Hidden>()
                                        .done();
    return t;
  }
  int32_t B = 0;
  std::optional<std::string> A;
  int32_t Hidden = 0;
};

struct Probe : ProbeBase {
  static const eng::TypeInfo& staticType() {
    static const eng::TypeInfo& t = eng::describe<Probe>("WriterProbe")
                                        .base<ProbeBase>()
                                        .field<&Probe::Text>(SaveMeAttribute{})
                                        .field<&Probe::Maybe>(SaveMeAttribute{})
                                        .field<&Probe::Flag>(SaveMeAttribute{})
                                        .field<&Probe::Big>(SaveMeAttribute{})
                                        .field<&Probe::F>(SaveMeAttribute{})
                                        .field<&Probe::D>(SaveMeAttribute{})
                                        .field<&Probe::Color>(SaveMeAttribute{})
                                        .field<&Probe::Numbers>(SaveMeAttribute{})
                                        .field<&Probe::Nested>(SaveMeAttribute{})
                                        .field<&Probe::Unmarked>()
                                        .property<&Probe::Prop, &Probe::SetProp>(SaveMeAttribute{})
                                        .property<&Probe::ReadOnly>(SaveMeAttribute{})
                                        .done();
    return t;
  }
  std::string Text;
  std::optional<std::string> Maybe;
  bool Flag = false;
  int64_t Big = 0;
  float F = 0;
  double D = 0;
  Tint Color = Tint::None;
  std::vector<int32_t> Numbers;
  Inner Nested;
  int32_t Unmarked = 0;
  // Backing store of the Prop property. It is not described itself, so the file has "Prop" and no
  // "prop".
  int32_t prop = 0;
  int32_t Prop() const { return prop; }
  void SetProp(int32_t v) { prop = v; }
  // Marked but without a setter, so it is no saved member. Being 42 and not zero, it would show up
  // in each expected text if it were written.
  int32_t ReadOnly() const { return 42; }
};

// When given, skipped receives the names of members left out because their number is not finite.
std::string saveText(const Probe& p, std::vector<std::string>* skipped = nullptr) {
  return SaveFileWriter::Write(&p, Probe::staticType(), skipped);
}

TEST(SaveFileWriter, GameModelTexts) {
  struct Case {
    int32_t best, level, money;
    const char* text;
  };
  // The test for leaving a value out is zero, not sign: -5 and the smallest int32_t are written.
  const Case cases[] = {
      {0, 0, 0, "{}"},
      {12, 3, 150, R"({"BestScore":12,"Level":3,"Money":150})"},
      {0, 3, 150, R"({"Level":3,"Money":150})"},
      {0, 0, -5, R"({"Money":-5})"},
      {std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max(), R"({"BestScore":-2147483648,"Money":2147483647})"},
  };
  for (const Case& c : cases) {
    GameModel m;
    m.BestScore = c.best;
    m.Level = c.level;
    m.Money = c.money;
    // Unmarked members never reach the file, whatever they hold.
    m.Score = 9;
    m.LevelMoney = 4;
    m.Progress = 0.5f;
    m.State = GameState::Game;
    m.Id = "abc";
    m.SetShapeBlending(0.5f);
    EXPECT_EQ(SaveFileWriter::Write(&m, GameModel::staticType()), c.text);
  }
}

// The comparison works on upper-cased letters. "CurrentLevelStarted" and "CurrentLevelStartTime"
// part at 'e' and 'T': as 'E' (69) and 'T' (84) the first comes first, while raw bytes, 101
// against 84, would swap them.
TEST(SaveFileWriter, NameOrderIgnoresCaseAndPutsPrefixesFirst) {
  struct Case {
    const char *a, *b;
  };
  // Each pair is in file order.
  const Case ordered[] = {
      {"GameLauched", "GameLauchedTime"},
      {"CurrentLevelStarted", "CurrentLevelStartTime"},
      {"UnlockProgress", "UnlockSuggested"},
      {"SelectedRopeId", "SelectedSkinId"},
      {"apple", "Banana"},
      {"Apple", "banana"},
      // Upper-casing puts letters (65..90) before '_' (95); lower-casing would not.
      {"aB", "a_b"},
      {"", "A"},
  };
  for (const Case& c : ordered) {
    EXPECT_TRUE(SaveFileWriter::NameLess(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(SaveFileWriter::NameLess(c.b, c.a)) << c.b << " < " << c.a;
  }
  // Names that differ only in case are equal, so neither may be less than the other; a sort needs
  // both answers to agree.
  EXPECT_FALSE(SaveFileWriter::NameLess("money", "Money"));
  EXPECT_FALSE(SaveFileWriter::NameLess("Money", "money"));

  std::vector<std::string> names;
  for (auto* f : SaveFileWriter::SavedMembers(Probe::staticType())) names.push_back(f->name);
  // Unmarked is missing for want of the attribute, ReadOnly for want of a setter. "F" precedes
  // "Flag" as its prefix.
  EXPECT_EQ(names, (std::vector<std::string>{"Big", "Color", "D", "F", "Flag", "Maybe", "Nested", "Numbers", "Prop", "Text", "Zeta"}));
}

TEST(SaveFileWriter, EscapesQuotesBackslashesAndControlCharacters) {
  struct Case {
    std::string in;
    const char* out;
  };
  const Case cases[] = {
      {"say \"hi\"", R"(say \"hi\")"},
      {"a\\b", R"(a\\b)"},
      {"\b\t\n\f\r", R"(\b\t\n\f\r)"},
      {std::string("\x0B", 1), R"(\u000B)"},
      {std::string("\x00", 1), R"(\u0000)"},
      {"\x1F\x01", R"(\u001F\u0001)"},
      {"a/b\x7F", "a/b\x7F"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"},
      // Bytes that are not UTF-8 would make the file unreadable: each becomes U+FFFD.
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC3", "\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    SaveFileWriter::AppendEscaped(out, c.in);
    EXPECT_EQ(out, c.out) << "input: " << c.in;
    Probe p;
    // The same input also goes through the whole writer, to show that the finished text still
    // parses.
    p.Text = c.in;
    std::string text = saveText(p);
    auto parsed = eng::Json::parse(text);
    ASSERT_TRUE(parsed) << text;
  }
}

TEST(SaveFileWriter, ValueKindsAndZeroSkipping) {
  Probe p;
  EXPECT_EQ(saveText(p), R"({"Nested":{},"Numbers":[],"Text":""})") << "an empty string is written; absent and zero values are not";
  p.Zeta = 1;
  p.Text = "x";
  p.Maybe = "";
  p.Flag = true;
  // This is -(2^53 + 1), which a double cannot hold, so the text is right only if integers never
  // pass through one.
  p.Big = -9007199254740993;
  p.F = 0.1f;
  p.D = 0.1;
  p.Color = Tint::Green;
  // A zero inside a list is kept, since dropping it would shift the items after it.
  p.Numbers = {3, 0, -1};
  p.Nested.B = 2;
  p.Nested.A = "q";
  p.Nested.Hidden = 5;
  p.Unmarked = 8;
  p.prop = 7;
  EXPECT_EQ(saveText(p), R"({"Big":-9007199254740993,"Color":"Green","D":0.1,"F":0.1,"Flag":true,"Maybe":"",)"
                         R"("Nested":{"A":"q","B":2},"Numbers":[3,0,-1],"Prop":7,"Text":"x","Zeta":1})");
  Probe z;
  // Negative zero compares equal to zero, so it is skipped as well and its sign is not stored.
  z.D = -0.0;
  z.F = -0.0f;
  z.Color = Tint::None;
  EXPECT_EQ(saveText(z), R"({"Nested":{},"Numbers":[],"Text":""})");
}

TEST(SaveFileWriter, NumbersAreShortestRoundTripsAndNonFiniteOnesAreLeftOut) {
  // The values must come back exactly, with no tolerance. The list reaches from the smallest
  // denormal, 5e-324, to the largest double.
  const double doubles[] = {1.0 / 3, 1e300, -2.5e-320, std::numeric_limits<double>::max(), 123456789.125, 5e-324};
  for (double d : doubles) {
    Probe p;
    p.D = d;
    std::string text = saveText(p);
    auto parsed = eng::Json::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->get("D").asDouble(), d) << text;
  }
  const float floats[] = {1.0f / 3, 123456.789f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), 1e-45f};
  for (float f : floats) {
    Probe p;
    p.F = f;
    std::string text = saveText(p);
    auto parsed = eng::Json::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(static_cast<float>(parsed->get("F").asDouble()), f) << text;
  }
  Probe p;
  // Widened to double, 0.3f is about 0.30000001192, which is what would appear if the float were
  // formatted as a double.
  p.F = 0.3f;
  EXPECT_NE(saveText(p).find(R"("F":0.3,)"), std::string::npos) << "a float is written as its own shortest text, not the double's";

  Probe bad;
  bad.D = std::nan("");
  bad.F = std::numeric_limits<float>::infinity();
  bad.Big = 1;
  std::vector<std::string> skipped;
  EXPECT_EQ(saveText(bad, &skipped), R"({"Big":1,"Nested":{},"Numbers":[],"Text":""})");
  // Only non-finite members are reported, in file order; members skipped for being zero are not.
  EXPECT_EQ(skipped, (std::vector<std::string>{"D", "F"}));
}

TEST(SaveFileWriter, IgnoresTheLocale) {
  // Under this locale a stream would print 1234567.5 as "1.234.567,5", which is not a JSON number.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale object takes ownership of the facet, so nothing here deletes it.
  std::locale old = std::locale::global(std::locale(std::locale::classic(), new Comma));
  Probe p;
  p.D = 1234567.5;
  p.Big = 1234567;
  std::string text = saveText(p);
  // Put back before the check, so that neither a failure message nor a later test runs under the
  // changed locale.
  std::locale::global(old);
  EXPECT_EQ(text, R"({"Big":1234567,"D":1234567.5,"Nested":{},"Numbers":[],"Text":""})");
}

}  // namespace
