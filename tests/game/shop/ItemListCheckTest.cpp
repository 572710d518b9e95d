/*
 * Checks the rules an item list has to meet, and that the shop still opens when a list breaks
 * them. badList builds a list with known faults, and texts turns the findings into plain lines, so
 * that both their wording and their order are compared. One test lets the check search the content
 * folder for lists by itself.
 */
#include "game/shop/ItemListCheck.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"

namespace {

using test::ItemPtr;

class ItemListCheckTest : public test::ShopFixture {
 protected:
  /// A list with one of each fault the check knows.
  void badList() {
    // Gives Skin0, the default, and Skin1, but no rope, so the list ends up without a default
    // rope.
    addItems(2, 0);
    addItem("Rope", ItemType::Rope);
    addItem("SecondDefault", ItemType::Skin, 0, true);
    addItem("Twin", ItemType::Skin)->Id = "id-Skin1";
    addItem("NoId", ItemType::Rope)->Id = "";
    ItemPtr never = addItem("NeverFills", ItemType::Skin);
    // UnlockAmount stays at 0, so each step would add nothing and the item could not reach 100.
    never->Unlockable = true;
    // Seven items stand before this one at indexes 0 to 6, so the empty entry is item 7 in the
    // expected message. The entry after it repeats Items[2], the rope.
    inventory->Items.push_back(nullptr);
    inventory->Items.push_back(inventory->Items[2]);
  }
  static std::vector<std::string> texts(const std::vector<ItemListCheck::Finding>& found) {
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.asset + ": " + f.problem);
    return out;
  }
};

TEST_F(ItemListCheckTest, ReportsEachFaultWithTheAssetAtFault) {
  badList();
  // Findings about entries come in list order, and the one about the list as a whole, the missing
  // default rope, comes last.
  EXPECT_EQ(texts(ItemListCheck::Check(*inventory)),
            (std::vector<std::string>{
                "SecondDefault: is a second default Skin (Skin0 is one already)",
                "Twin: has the Id id-Skin1 of Skin1",
                "NoId: has an empty Id; its selection cannot be told from other items with none",
                "NeverFills: is unlockable with UnlockAmount 0: it never fills",
                "TestInventory: item 7 of Items did not load; the shop leaves it out",
                "Rope: is listed twice in TestInventory",
                "TestInventory: lists no default Rope: nothing is selected at start",
            }));
  // A sound list for contrast: one default of each type and an unlockable item with a positive
  // amount must give no findings.
  inventory->Items.clear();
  addItems(2, 2);
  inventory->Items[1]->Unlockable = true;
  inventory->Items[1]->UnlockAmount = 25;
  EXPECT_TRUE(ItemListCheck::Check(*inventory).empty());
}

TEST_F(ItemListCheckTest, ShopStillOpensWithABadListAndSaysWhatIsWrong) {
  badList();
  bootShop();
  openShop();
  EXPECT_TRUE(log.contains("Twin: has the Id id-Skin1 of Skin1"));
  // The five are Skin0, Skin1, SecondDefault, Twin and NeverFills; the empty entry is left out.
  EXPECT_EQ(pages("Skin").front().size(), 5u);
  // With two default skins, the earlier one in the list is selected.
  EXPECT_EQ(shop->GetSelectedSkin(), inventory->Items[0]);
  EXPECT_EQ(shop->GetSelectedRope(), nullptr);
  object("SkinTab")->setActive(false);
  object("RopeTab")->setActive(true);
  frames(1);
  // The page holds Rope, NoId and Rope again.
  EXPECT_EQ(pages("Rope").front().size(), 3u) << "the rope listed twice shows twice";
}

TEST_F(ItemListCheckTest, ContentCheckFindsTheListsInTheContentFolder) {
  content_->write("assets/shop/BadInventory.json", R"({"type": "InventoryModel", "Items": ["A", "B"]})");
  content_->write("assets/shop/A.json", R"({"type": "ItemModel", "Id": "same", "IsDefault": true})");
  // B is a rope and A a skin, both defaults, so the shared id is the one fault left. Ids must
  // therefore differ across types too.
  content_->write("assets/shop/B.json", R"({"type": "ItemModel", "Id": "same", "Type": "Rope", "IsDefault": true})");
  content_->write("assets/Other.json", R"({"type": "GlobalsModel"})");
  // The files were written after the world was set up, so the assets must be scanned again to be
  // found.
  world_->assets().rescan();
  int lists = 0;
  EXPECT_EQ(texts(ItemListCheck::CheckContent(*world_, &lists)), std::vector<std::string>{"B: has the Id same of A"});
  // Other.json holds a different type and must not count as a list.
  EXPECT_EQ(lists, 1);
}

}  // namespace
