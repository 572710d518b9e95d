/*
 * Feeds level lists to the checker by two routes and compares what it reports. The table-driven
 * cases hand lists straight to Check together with one fixed build list and an icon count, and the
 * whole report must match as text. The content tests write JSON files to a temporary folder and
 * let CheckContent find the lists itself. Both routes end in the same findings, an entry and its
 * problem, which a helper joins into lines so that one comparison covers their number, order and
 * wording.
 */
#include "game/flow/LevelListCheck.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/GameTypes.h"
#include "support/TempContent.h"

namespace {

// The defaults describe an ordinary level of world 0, so a case spells out world and bonus only
// where it is about them.
SceneWrapper level(const std::string& scene, int ix, int order, bool cycle, int worldNumber = 0, bool bonus = false) {
  SceneWrapper w;
  w.scene = scene;
  w.ix = ix;
  w.order = order;
  w.cycle = cycle;
  w.world = worldNumber;
  w.bonus = bonus;
  return w;
}

// A position in this array is a build index: the boot scene holds 0, so A, B and C are sound with
// ix 1, 2 and 3, and 4 is the first index past the end.
const std::vector<std::string> Build = {"scenes/Boot.json", "scenes/levels/A.json", "scenes/levels/B.json", "scenes/levels/C.json"};

// Keeps the checker's order and ends each finding with a newline, so an empty string means that
// nothing was reported.
std::string findings(const std::vector<LevelListCheck::Finding>& found) {
  std::string out;
  for (const auto& f : found) out += f.entry + ": " + f.problem + "\n";
  return out;
}

struct ListCase {
  const char* name;
  std::vector<SceneWrapper> levels;
  // Valid worlds run from 0 to icons - 1: with 2 icons, worlds 0 and 1 pass while 2 and -1 are
  // reported.
  size_t icons;
  std::string expected;  // every finding, one a line; empty for a list the loader plays as meant
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase; a failing case then prints its name instead of its raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class LevelListCheckCases : public testing::TestWithParam<ListCase> {};

TEST_P(LevelListCheckCases, ReportsWhatTheLoaderWouldPlayOtherwiseThanMeant) {
  const ListCase& c = GetParam();
  // Compares the full text, so an extra finding fails a case as surely as a missing one. Where A
  // and B both carry ix 2, only A may be named, because index 2 really is B's scene. Orders 5, 1,
  // 2 for A, B, C sort to B, C, A, which puts both cycling entries last and yields no text.
  EXPECT_EQ(findings(LevelListCheck::Check(c.levels, Build, c.icons)), c.expected);
}

// The order field decides the list's order, not the position in the array: a list written out
// of order but sorted right is sound, and a cycling entry is judged where it sorts.
INSTANTIATE_TEST_SUITE_P(
    Lists, LevelListCheckCases,
    testing::Values(ListCase{"Sound", {level("A", 1, 0, false), level("B", 2, 1, true, 1, true), level("C", 3, 2, true, 1)}, 2, ""},
                    ListCase{"Empty", {}, 1, "the level list: it is empty\n"},
                    ListCase{
                        "CyclingBeforeNotCycling",
                        {level("A", 1, 0, false), level("B", 2, 1, true), level("C", 3, 2, false)},
                        1,
                        "C: does not cycle but comes after the cycling B: the cycling levels must end the list, or the repeat plays "
                        "the wrong ones\n"},
                    ListCase{"CyclingEntryFirstInTheArraySortsToTheEnd",
                             {level("A", 1, 5, true), level("B", 2, 1, false), level("C", 3, 2, true)},
                             1,
                             ""},
                    ListCase{"BuildIndexOutsideOrAtTheBootScene",
                             {level("A", 0, 0, false), level("B", 4, 1, false)},
                             1,
                             "A: its build index 0 is not a level scene of the build list (4 scenes, the boot scene first)\n"
                             "B: its build index 4 is not a level scene of the build list (4 scenes, the boot scene first)\n"},
                    ListCase{"BuildIndexOfAnotherScene",
                             {level("A", 2, 0, false), level("B", 2, 1, false)},
                             1,
                             "A: its build index 2 is the scene scenes/levels/B.json, not its own\n"},
                    ListCase{"WorldWithoutIcon",
                             {level("A", 1, 0, false, 0), level("B", 2, 1, false, 2), level("C", 3, 2, false, -1)},
                             2,
                             "B: its world 2 has no icon (the loader has 2)\nC: its world -1 has no icon (the loader has 2)\n"},
                    ListCase{"SecondBonusOfAWorld",
                             {level("A", 1, 0, false, 0, true), level("B", 2, 1, false, 1, true), level("C", 3, 2, false, 0, true)},
                             2,
                             "C: is a second bonus level of world 0 after A; only the first is ever loaded\n"}),
    [](const testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

// The shipped form: the list sits on a HyperLoader in an included part of the boot scene; a
// second loader is checked too, and an entry field that does not read is named with its file.
TEST(LevelListCheckTest, ChecksEveryLoaderInTheScenesAgainstTheBuildList) {
  registerGameTypes();
  test::TempContent content;
  // A sits at index 1 and B at 2, matching the ix values used below, so no build index finding
  // mixes with the ones under test.
  content.write("scenes/build.json", R"({"scenes": ["scenes/Boot.json", "scenes/levels/A.json", "scenes/levels/B.json"]})");
  // One icon makes world 0 valid, which leaves a single fault: A cycles at order 0 and B, at order
  // 1, does not.
  content.write("scenes/boot/core.json", R"({"objects": [{"name": "Loader", "components": [{"type": "HyperLoader",
      "WorldIcons": ["icon0"],
      "Levels": [{"scene": "A", "world": 0, "cycle": true, "ix": 1, "order": 0},
                 {"scene": "B", "world": 0, "cycle": false, "ix": 2, "order": 1}]}]}]})");
  // The text "two" stands where world needs a number. The entry is then reported by its position
  // in the list, "level entry 0", and not by its scene name.
  content.write("scenes/Other.json", R"({"objects": [{"name": "Loader", "components": [{"type": "HyperLoader",
      "WorldIcons": ["icon0"], "Levels": [{"scene": "B", "world": "two", "ix": 2}]}]}]})");
  int lists = 0;
  auto found = LevelListCheck::CheckContent(content.root(), &lists);
  EXPECT_EQ(lists, 2);
  std::string text = findings(found);
  // Searches for a part of the text because the entry also carries the file it came from.
  EXPECT_NE(text.find("core.json: B: does not cycle but comes after the cycling A"), std::string::npos) << text;
  EXPECT_NE(text.find("Other.json: level entry 0: "), std::string::npos) << text;
  // Exactly one finding per file: the entry that does not read must not draw a second complaint,
  // such as one about an empty list.
  EXPECT_EQ(found.size(), 2u) << text;
}

TEST(LevelListCheckTest, ABuildListThatDoesNotReadIsOneFinding) {
  test::TempContent content;
  // The array and the object are never closed, so parsing fails at the end of the text.
  content.write("scenes/build.json", "{\"scenes\": [");
  auto found = LevelListCheck::CheckContent(content.root());
  // Has to stop the test on a mismatch, since the next lines index the first finding.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].entry.find("build.json"), std::string::npos);
  // rfind with position 0 matches only at the start of the string, so whatever follows "not JSON"
  // is left open.
  EXPECT_EQ(found[0].problem.rfind("not JSON", 0), 0u) << found[0].problem;
}

}  // namespace
