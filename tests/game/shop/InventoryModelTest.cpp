/*
 * Checks how the inventory keeps one selected id for skins and one for ropes, finds items by those
 * ids, and stores them in its save file. The fixture fills a small list and records the selection
 * events. Selecting changes memory and raises the event, while writing the file is a separate step
 * through SaveMeEx.
 */
#include "game/shop/InventoryModel.h"

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/core/SaveMeEx.h"
#include "game/shop/ItemModel.h"
#include "support/EngineFixture.h"

namespace {

using ItemPtr = std::shared_ptr<ItemModel>;

class InventoryModelTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The save path depends on the asset name. The round-trip test gives its second inventory the
    // same name to reach the same file.
    inventory.setAssetName("Inventory");
    skin = add("skin", ItemType::Skin);
    rope = add("rope", ItemType::Rope);
    // Shares its id with the first skin but is a rope and comes later, so a lookup shows whether
    // type or list order decides.
    twin = add("skin", ItemType::Rope);
    inventory.ItemSelectedEvent.subscribe(eng::ListenerKey::token(this), [this](ItemPtr i) { events.push_back(i); });
  }
  ItemPtr add(const std::string& id, ItemType type) {
    auto m = std::make_shared<ItemModel>();
    m->Id = id;
    m->Type = type;
    inventory.Items.push_back(m);
    return m;
  }
  InventoryModel inventory;
  ItemPtr skin, rope, twin;
  std::vector<ItemPtr> events;
};

TEST_F(InventoryModelTest, SelectingFillsTheSlotOfTheItemsTypeAndRaisesEveryTime) {
  inventory.SaveSelectItem(rope);
  EXPECT_EQ(inventory.SelectedRopeId, "rope");
  EXPECT_FALSE(inventory.SelectedSkinId.has_value());
  inventory.SaveSelectItem(skin);
  inventory.SaveSelectItem(skin);
  EXPECT_EQ(inventory.SelectedSkinId, "skin");
  EXPECT_EQ(inventory.SelectedRopeId, "rope");
  // Skin appears twice: selecting the item already selected raises the event again.
  EXPECT_EQ(events, (std::vector<ItemPtr>{rope, skin, skin}));
  EXPECT_EQ(eng::Files::readText(SaveMeEx::GetSavePath(inventory)), std::nullopt) << "selecting writes no file";
}

TEST_F(InventoryModelTest, SelectedItemIsTheFirstOfEitherTypeWithTheIdOrNull) {
  EXPECT_EQ(inventory.SelectedSkin(), nullptr);
  // Both skin and twin carry this id. The rope lookup still returns the skin, because it stands
  // earlier in Items.
  inventory.SelectedRopeId = "skin";
  EXPECT_EQ(inventory.SelectedRope(), skin) << "the first item with the id, whatever its type";
  inventory.SelectedSkinId = "gone";
  EXPECT_EQ(inventory.SelectedSkin(), nullptr);
  inventory.SelectedSkinId = "";
  EXPECT_EQ(inventory.SelectedSkin(), nullptr);
}

TEST_F(InventoryModelTest, SaveFileLeavesAnAbsentIdOutAndReadsBack) {
  inventory.SelectedSkinId = "abc";
  ASSERT_TRUE(SaveMeEx::SaveMe(inventory));
  EXPECT_EQ(eng::Files::readText(SaveMeEx::GetSavePath(inventory)), R"({"SelectedSkinId":"abc"})");
  inventory.SelectedRopeId = "rope";
  ASSERT_TRUE(SaveMeEx::SaveMe(inventory));
  // The rope id comes first although it was set last, so the text does not follow the order of
  // assignment.
  EXPECT_EQ(eng::Files::readText(SaveMeEx::GetSavePath(inventory)), R"({"SelectedRopeId":"rope","SelectedSkinId":"abc"})");

  InventoryModel back;
  back.setAssetName("Inventory");
  // A leftover value that the load must replace with the one in the file.
  back.SelectedSkinId = "stale";
  SaveMeEx::LoadMe(back);
  EXPECT_EQ(back.SelectedSkinId, "abc");
  EXPECT_EQ(back.SelectedRopeId, "rope");
  back.Reset();
  EXPECT_FALSE(back.SelectedSkinId || back.SelectedRopeId);
}

}  // namespace
