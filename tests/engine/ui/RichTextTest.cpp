/*
 * Checks how marked-up text is split into runs, each a piece of text or a sprite with its size,
 * colour and weight. Most tests call RichText::parse() with a base style and compare the whole
 * list of runs with one built by chars() and sprite(). The last goes through a Text label, which
 * supplies the base style and the sprite set itself. describe() makes mismatches readable.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using eng::Color;
using eng::RichText;
using eng::TextRun;

const Color White{1, 1, 1, 1};
// The same colour as #FFD700 in the markup below: D7 is 215 of 255.
const Color Gold{1, 215 / 255.0f, 0, 1};

TextRun chars(std::string text, float size, Color color = White, bool bold = false) {
  TextRun r;
  r.text = std::move(text);
  r.size = size;
  r.color = color;
  r.bold = bold;
  return r;
}

// Leaves bold at its default, so an expected sprite matches only if the parser does not pass
// boldness on to it.
TextRun sprite(std::string set, int index, float size, Color color = White) {
  TextRun r;
  r.kind = TextRun::Kind::Sprite;
  r.spriteSet = std::move(set);
  r.spriteIndex = index;
  r.size = size;
  r.color = color;
  return r;
}

// Used only in failure messages. The colour is written with its alpha, so runs that differ in
// nothing else can still be told apart.
std::string describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (auto& r : runs) {
    out += r.kind == TextRun::Kind::Sprite ? "[sprite " + r.spriteSet + " " + std::to_string(r.spriteIndex) + "]" : "[" + r.text + "]";
    out += " size " + std::to_string(r.size) + " " + r.color.toHex(true) + (r.bold ? " bold" : "") + "; ";
  }
  return out;
}

TEST(RichText, TagsTheGameWrites) {
  const RichText::Style base{40, White, false};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"<size=75%>x</size>3", {chars("x", 30), chars("3", 40)}},
      {"<sprite=0>16", {sprite("", 0, 40), chars("16", 40)}},
      {"<sprite=\"swing\" index=0>1,250", {sprite("swing", 0, 40), chars("1,250", 40)}},
      {"<color=#FFD700>31%</color>", {chars("31%", 40, Gold)}},
      {"<color=#FFD70080>half</color>", {chars("half", 40, {1, 215 / 255.0f, 0, 128 / 255.0f})}},
      // The victory screen's money label: the coin at 75 %, a space, then the number at full size.
      {"<size=75%><sprite=\"swing\" index=0> <size=100%>40", {sprite("swing", 0, 30), chars(" ", 30), chars("40", 40)}},
      {"<color=#3399ff><b>[Analytics Design]: </b>Level</color>",
       {chars("[Analytics Design]: ", 40, {0.2f, 0.6f, 1, 1}, true), chars("Level", 40, {0.2f, 0.6f, 1, 1})}},
      {"<sprite=\"swing\" index=3>", {sprite("swing", 3, 40)}},
      {"<size=20>a</size>", {chars("a", 20)}},
      {"plain", {chars("plain", 40)}},
  };
  // Percentages are taken from the base size of 40, so 75% gives 30. A tag that is never closed
  // holds to the end of the text, and a sprite takes the size in force where it stands.
  for (const Case& c : cases) {
    auto runs = RichText::parse(c.text, base);
    EXPECT_EQ(runs, c.runs) << c.text << "\n got: " << describe(runs) << "\nwant: " << describe(c.runs);
  }
}

TEST(RichText, WhatItDoesNotUnderstandStaysAsText) {
  const RichText::Style base{40, White, false};
  const char* literal[] = {
      "<i>x</i>",         // a tag of no kind it knows
      "a < b",            // no closing bracket
      "<size=big>x",      // a value it cannot read
      "<color=gold>x",    // only hex colours
      "<color=#12345>x",  // a hex of the wrong length
      "<sprite=-1>",      // no negative sprite
      "<sprite=\"s\" frame=1>",
      "<b=1>x",
  };
  for (const char* text : literal) {
    auto runs = RichText::parse(text, base);
    // Compares the joined text and not the runs, so the parser may split it anywhere as long as no
    // character is lost.
    EXPECT_EQ(RichText::plain(runs), text) << text << ": " << describe(runs);
  }
  // A closing tag with nothing open is dropped, and the base style is never popped.
  EXPECT_EQ(RichText::parse("</size></color></b>a", base), std::vector<TextRun>{chars("a", 40)});
}

TEST(RichText, NestedTagsCloseInnermostFirst) {
  // Percentages do not build on each other: 200% inside 50% is 80, twice the base, and not 40.
  // Bold nests too, so the first closing tag leaves the outer one open; "e" and "f" then have the
  // same style and are joined into one run.
  auto runs = RichText::parse("<size=50%>a<size=200%>b</size>c</size>d<b><b>e</b>f</b>g", {40, White, false});
  std::vector<TextRun> want = {chars("a", 20), chars("b", 80), chars("c", 20), chars("d", 40), chars("ef", 40, White, true),
                               chars("g", 40)};
  EXPECT_EQ(runs, want) << describe(runs);
}

class TextLabel : public test::EngineFixture {};

TEST_F(TextLabel, RunsUseTheLabelStyleAndSpriteSet) {
  auto* label = world_->createObject("Label")->add<eng::Text>();
  label->fontSize = 60;
  label->color = Gold;
  label->bold = true;
  label->spriteSet = "coins";
  label->text = "<sprite=0><size=50%>12</size>";
  // A sprite tag that names no set gets the label's. The 50% counts from the label's font size: 60
  // * 0.5 = 30. The label's bold reaches the text but not the sprite.
  std::vector<TextRun> want = {sprite("coins", 0, 60, Gold), chars("12", 30, Gold, true)};
  EXPECT_EQ(label->runs(), want) << describe(label->runs());
  // Sprites add nothing to the plain text.
  EXPECT_EQ(label->plainText(), "12");
}

}  // namespace
