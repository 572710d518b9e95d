/*
 * Checks that ItemLookApplier carries the selected skin and rope into a running level: when the
 * level comes up, when a new item is bought, and after a reload. The tests boot the whole game,
 * change the selection through the shop or directly in the inventory, and compare shapes and rope
 * with the item's colours. expectSkin and expectRope do the comparing and can be repeated after
 * each change.
 */
#include "game/scenery/ItemLookApplier.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/scenery/BootFixture.h"

namespace scenery_test {
namespace {

void expectColor(const eng::Color& got, const eng::Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

class ItemLookApplierTest : public BootTest {
 protected:
  /// The shape's materials carry the skin, and once awake it shows the skin at its blend value.
  void expectSkin(const std::string& name, const ItemModel& skin) {
    SCOPED_TRACE(name + " in " + skin.Id);
    BlendShape* shape = in<BlendShape>(name);
    ASSERT_NE(shape, nullptr);
    expectColor(shape->materialA->color("_Color"), skin.SkinColorA);
    expectColor(shape->materialB->color("_Color"), skin.SkinColorB);
    // This wakes the shape for good as far as the test is concerned, so a check of the sleeping
    // look has to come before the first expectSkin.
    shape->WakeUp();
    auto* renderer = shape->object().getInChildren<eng::SkinnedMeshRenderer>();
    // For Lead in red the blend value is 0.25, so red should be 1 + (0.5 - 1) x 0.25 = 0.875.
    expectColor(renderer->material->color("_Color"), eng::Color::lerp(skin.SkinColorA, skin.SkinColorB, shape->blending));
  }
  void expectRope(const ItemModel& rope) {
    auto* line = in<eng::LineRenderer>("Rope");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, rope.RopeColor);
    EXPECT_FLOAT_EQ(line->width, rope.RopeWidth);
  }
};

TEST_F(ItemLookApplierTest, AppliesTheSelectedSkinAndRopeWhenTheLevelComesUp) {
  boot();
  BlendShape* lead = in<BlendShape>("Lead");
  BlendShape* idle = in<BlendShape>("Idle");
  ASSERT_TRUE(lead && idle);
  EXPECT_NE(lead->materialA, idle->materialA) << "each shape gets copies of its own";
  EXPECT_EQ(idle->object().getInChildren<eng::SkinnedMeshRenderer>()->material->assetName(), "TestSleep")
      << "an idle shape still shows its sleep look";
  // Nothing selected yet: the defaults.
  expectSkin("Lead", *red);
  expectSkin("Idle", *red);
  expectRope(*gold);
  // The skin went into the shapes' copies; the shared assets keep the colours the fixture gave
  // them.
  expectColor(materialA->color("_Color"), eng::Color(0.9f, 0.9f, 0.9f, 1));
  expectColor(materialB->color("_Color"), eng::Color(0.1f, 0.1f, 0.1f, 1));

  // A selection stored without an event (as a save file brings it) shows with the next level.
  blue->IsPurchased = true;
  // Written straight into the model, past the shop, so only the next level load can bring it to
  // the shapes.
  inventory->SelectedSkinId = "SkinBlue";
  controller->NextLevel(false);
  // The state is still StartMenu here, so waiting for that alone would return before the reload
  // had begun.
  runUntil(GameState::Loading, 2);
  runUntil(GameState::StartMenu);
  expectSkin("Lead", *blue);
  expectSkin("Idle", *blue);
  for (const std::string& line : log.texts(eng::LogLevel::Warning)) ADD_FAILURE() << line;
}

TEST_F(ItemLookApplierTest, ANewSelectionRepaintsTheLevelAtOnceAndARestartKeepsIt) {
  boot();
  expectSkin("Lead", *red);
  // Buying also selects the item. No frame runs before the checks, so the repaint has to happen
  // within this call.
  shop->PurchaseItem(blue);
  expectSkin("Lead", *blue);
  expectSkin("Idle", *blue);
  expectRope(*gold);
  shop->PurchaseItem(green);
  expectRope(*green);

  controller->RestartLevel(false);
  runUntil(GameState::Loading, 2);
  runUntil(GameState::StartMenu);
  expectSkin("Lead", *blue);
  expectRope(*green);
}

}  // namespace
}  // namespace scenery_test
