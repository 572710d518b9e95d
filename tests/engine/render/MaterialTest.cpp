/*
 * Checks that a material keeps colours, floats and textures under their names, using plain objects
 * without a world or a GL context. One test blends two materials into a third over a table of
 * factors, one changes a copy and looks back at its source, and one stresses lookup by name.
 * Values are written through the setters and read back through the getters, whose optional second
 * argument is what a missing name returns.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture.h"

namespace {

using eng::Color;
using eng::Material;

TEST(Material, LerpInterpolatesColoursAndFloatsAndLeavesTexturesAlone) {
  Material a, b;
  a.setColor("_Color", Color(0, 0, 0, 1));
  b.setColor("_Color", Color(1, 0.5f, 0.25f, 0));
  a.setFloat("_Glossiness", 0.2f);
  b.setFloat("_Glossiness", 0.6f);
  auto texA = eng::Texture::fromPixels(1, 1, {255, 0, 0, 255});
  auto texT = eng::Texture::fromPixels(1, 1, {0, 0, 255, 255});
  a.setTexture("_MainTex", texA);
  b.setTexture("_MainTex", texA);
  // Only one side has it: nothing to interpolate between.
  a.setColor("_OnlyA", Color(1, 1, 1, 1));

  struct Case {
    float t;
    Color color;
    float gloss;
  };
  // Factors outside 0..1 clamp to the nearer end, so 1.5 expects b's values and -1 expects a's.
  // Halfway, gloss is 0.2 + 0.5 * (0.6 - 0.2) = 0.4, and alpha blends too, from 1 to 0.5.
  const Case cases[] = {
      {0, Color(0, 0, 0, 1), 0.2f},        {0.5f, Color(0.5f, 0.25f, 0.125f, 0.5f), 0.4f},
      {1, Color(1, 0.5f, 0.25f, 0), 0.6f}, {1.5f, Color(1, 0.5f, 0.25f, 0), 0.6f},
      {-1, Color(0, 0, 0, 1), 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // A new target for each factor keeps an earlier result from passing for this one. Its texture
    // differs from the one both inputs share, so a copied texture would show.
    Material target;
    target.setTexture("_MainTex", texT);
    target.setColor("_Emission", Color(0.3f, 0.3f, 0.3f, 1));
    Material::lerp(a, b, c.t, target);
    Color got = target.color("_Color");
    EXPECT_NEAR(got.r, c.color.r, 1e-6f);
    EXPECT_NEAR(got.g, c.color.g, 1e-6f);
    EXPECT_NEAR(got.b, c.color.b, 1e-6f);
    EXPECT_NEAR(got.a, c.color.a, 1e-6f);
    EXPECT_NEAR(target.floatValue("_Glossiness"), c.gloss, 1e-6f);
    EXPECT_EQ(target.texture("_MainTex"), texT);
    EXPECT_EQ(target.color("_Emission"), Color(0.3f, 0.3f, 0.3f, 1));
    EXPECT_FALSE(target.hasColor("_OnlyA"));
  }
}

TEST(Material, CopyIsIndependent) {
  Material m("sky");
  m.setColor("_Color1", Color(1, 0, 0, 1));
  m.setFloat("_Exposure", 2);
  auto c = m.copy();
  EXPECT_EQ(c->shader, "sky");
  // Writing to the copy would change m as well if the two shared their properties.
  c->setColor("_Color1", Color(0, 1, 0, 1));
  c->setFloat("_Exposure", 3);
  EXPECT_EQ(m.color("_Color1"), Color(1, 0, 0, 1));
  EXPECT_EQ(m.floatValue("_Exposure"), 2);
  EXPECT_EQ(c->color("_Missing", Color(0.5f, 0.5f, 0.5f, 1)), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(Material, PropertiesSetInAnyOrderAreFoundAndSettingAgainReplaces) {
  Material m;
  const char* names[] = {"_Tint", "_Color", "_Rim", "_Color1", "_A", "_Zest"};
  for (int i = 0; i < 6; ++i) {
    m.setColor(names[i], Color(static_cast<float>(i), 0, 0, 1));
    // Floats go in by the reverse order of names, so names[5 - i] holds i: "_Zest" gets 0 and
    // "_Tint" gets 5.
    m.setFloat(names[5 - i], static_cast<float>(i));
  }
  // Setting an existing name must overwrite its entry; an appended duplicate would make the sizes
  // below 7.
  m.setColor("_Rim", Color(9, 9, 9, 1));
  m.setFloat("_A", 9);
  EXPECT_EQ(m.colors.size(), 6u);
  EXPECT_EQ(m.floats.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    bool replaced = std::string(names[i]) == "_Rim";
    EXPECT_EQ(m.color(names[i]), replaced ? Color(9, 9, 9, 1) : Color(static_cast<float>(i), 0, 0, 1));
    EXPECT_EQ(m.floatValue(names[5 - i]), std::string(names[5 - i]) == "_A" ? 9 : static_cast<float>(i));
  }
  // Near misses: "_B" sorts between stored names, "_Colo" is a mere prefix of "_Color", and "_Zz"
  // sorts after them all.
  EXPECT_FALSE(m.hasColor("_B"));
  EXPECT_FALSE(m.hasFloat("_Colo"));
  EXPECT_EQ(m.floatValue("_Zz", -1), -1);
}

}  // namespace
