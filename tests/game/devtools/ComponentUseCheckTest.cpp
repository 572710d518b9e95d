/*
 * Writes a small content folder to disk and asks ComponentUseCheck which of the given types no
 * scene or template names. The types are passed in explicitly, so the expected findings don't grow
 * with the game's registry. The first test then damages one file and checks again, to show that an
 * unreadable scene is itself a finding. The second leaves out the scenes folder.
 */
#include "game/devtools/ComponentUseCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Type.h"
#include "engine/render/Bounds.h"
#include "game/GameTypes.h"
#include "game/scenery/MaterialBlink.h"
#include "game/scenery/Popup.h"
#include "game/scenery/Rotate.h"
#include "game/scenery/Volume.h"
#include "support/TempContent.h"

namespace {

// Keeps just the location of each finding and sorts the result, so comparisons don't depend on the
// order in which unused types are reported.
std::vector<std::string> names(const std::vector<ComponentUseCheck::Finding>& findings) {
  std::vector<std::string> out;
  for (const auto& f : findings) out.push_back(f.where);
  std::sort(out.begin(), out.end());
  return out;
}

// A type counts as used wherever a scene or template names it: on a child, in an included part,
// in a template only; a type named nowhere, or only outside scenes and templates, is reported.
TEST(ComponentUseCheckTest, ReportsTheComponentTypesNoSceneOrTemplateNames) {
  registerGameTypes();
  test::TempContent content;
  content.write("scenes/Level.json", R"({"objects": [
      {"name": "Root", "children": [{"name": "Prop", "components": [{"type": "Rotate", "Speed": [0, 10, 0]}]}]},
      {"include": "scenes/parts/more.json"}]})");
  content.write("scenes/parts/more.json", R"({"objects": [{"name": "Gate", "components": [{"type": "Volume"}]}]})");
  content.write("templates/fx/Pop.json", R"({"name": "Pop", "components": [{"type": "Popup"}]})");
  // This file does name MaterialBlink, but it lies under assets, so the type must still be
  // reported.
  content.write("assets/Blink.json", R"({"type": "MaterialBlink"})");
  const std::vector<const eng::TypeInfo*> types{&Rotate::staticType(), &Volume::staticType(), &Popup::staticType(),
                                                &MaterialBlink::staticType(), &eng::Bounds::staticType()};

  auto findings = ComponentUseCheck::Check(content.root(), types);
  EXPECT_EQ(names(findings), std::vector<std::string>{"MaterialBlink"}) << "Bounds is no component and is never asked for";

  // Overwrites the included part with text cut off in the middle of a type name. Volume was named
  // there and nowhere else, so it now counts as unused: one finding for the file, plus
  // MaterialBlink and Volume, makes 3.
  content.write("scenes/parts/more.json", R"({"objects": [{"name": "Gate", "components": [{"type": "Vol)");
  findings = ComponentUseCheck::Check(content.root(), types);
  ASSERT_EQ(findings.size(), 3u);
  // The unreadable file is expected first, ahead of the unused types. The two after it are
  // compared without regard to order.
  EXPECT_NE(findings[0].where.find("more.json"), std::string::npos);
  EXPECT_NE(findings[0].problem.find("not JSON"), std::string::npos);
  EXPECT_EQ(names({findings[1], findings[2]}), (std::vector<std::string>{"MaterialBlink", "Volume"}));
}

TEST(ComponentUseCheckTest, AFolderWithoutScenesIsReportedNotPassed) {
  registerGameTypes();
  test::TempContent content;
  content.write("templates/Pop.json", R"({"name": "Pop", "components": [{"type": "Popup"}]})");
  auto findings = ComponentUseCheck::Check(content.root(), {&Popup::staticType()});
  // Popup is named by the template, so the single finding is the missing folder and not an unused
  // type.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].where.find("scenes"), std::string::npos);
  EXPECT_EQ(findings[0].problem, "no such folder");
}

}  // namespace
