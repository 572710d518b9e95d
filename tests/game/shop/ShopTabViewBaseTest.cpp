/*
 * Checks paging, highlighting, storing and scrolling through the skin tab, with ropes present in
 * the same inventory. A tap on a picture sets ViewSelected on its model, but only an owned item
 * also reaches SelectedSkinId and the save file. Save files are written before the boot, so that
 * the shop opens with that state.
 */
#include "game/shop/ShopTabViewBase.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "game/shop/ShopSkinTabView.h"

namespace {

using test::ItemPtr;

class ShopTabViewBaseTest : public test::ShopFixture {};

TEST_F(ShopTabViewBaseTest, PagesHoldItemsPerPagePicturesInShopOrderWithOneDotEach) {
  struct Case {
    int skins;
    std::vector<size_t> perPage;
  };
  // 13 leaves a last page of one, 12 fills two pages with no empty third, and 0 gives neither page
  // nor dot even though ropes exist.
  for (const Case& c : {Case{13, {6, 6, 1}}, Case{12, {6, 6}}, Case{0, {}}}) {
    SCOPED_TRACE(c.skins);
    TearDown();
    SetUp();
    // Listed in reverse shop order, so the pages must sort them.
    for (int i = c.skins - 1; i >= 0; --i) addItem("Skin" + std::to_string(i), ItemType::Skin, i, i == 0);
    addItems(0, 2);
    bootShop();
    openShop();
    auto built = pages("Skin");
    std::vector<size_t> sizes;
    for (auto& p : built) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.perPage);
    EXPECT_EQ(object("SkinDots")->childCount(), c.perPage.size());
    // Runs on across the pages instead of restarting, so the order is checked over the whole tab.
    int expected = 0;
    for (auto& p : built)
      for (ShopItemView* v : p) {
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Model->assetName(), "Skin" + std::to_string(expected++));
      }
  }
}

TEST_F(ShopTabViewBaseTest, FakeItemsFillThePagesAsBlankCoveredPictures) {
  addItems(13, 1);
  bootShop({.numFakeItems = 2});
  openShop();
  auto built = pages("Skin");
  ASSERT_EQ(built.size(), 3u);
  ASSERT_EQ(built[2].size(), 3u);
  // 13 skins and 2 fakes make 15 pictures, or 6 + 6 + 3. The last page starts with Skin12, so the
  // fakes sit at 1 and 2.
  for (size_t i = 1; i < 3; ++i) {
    ShopItemView* fake = built[2][i];
    EXPECT_EQ(fake->Model->Id, "");
    EXPECT_EQ(fake->Model->Thumb, nullptr);
    EXPECT_TRUE(shown(fake->HiddenImage));
    EXPECT_FALSE(shown(fake->LockedImage));
  }
}

TEST_F(ShopTabViewBaseTest, PressingALockedItemHighlightsItWithoutStoringIt) {
  addItems(3, 1);
  bootShop();
  openShop();
  size_t hapticsBefore = haptics().size(), clicksBefore = clicks();
  std::string fileBefore = saved(*inventory);
  ASSERT_EQ(inventory->SelectedSkinId, "id-Skin0") << "opening stored the default skin";
  // Skin2 is neither the default nor saved as purchased, so it is locked.
  ItemPtr locked = inventory->Items[2];
  ShopItemView* picture = pictureOf(locked);
  tapAt(&picture->object());
  EXPECT_TRUE(locked->ViewSelected);
  EXPECT_TRUE(shown(picture->SelectedImage));
  EXPECT_FALSE(shown(pictureOf(inventory->Items[0])->SelectedImage));
  EXPECT_FALSE(inventory->Items[0]->ViewSelected);
  ASSERT_EQ(haptics().size(), hapticsBefore + 1);
  EXPECT_EQ(haptics().back(), selection());
  EXPECT_EQ(clicks(), clicksBefore + 1);
  EXPECT_EQ(inventory->SelectedSkinId, "id-Skin0");
  EXPECT_EQ(saved(*inventory), fileBefore);
}

TEST_F(ShopTabViewBaseTest, PressingAnOwnedItemStoresAndSavesIt) {
  addItems(3, 1);
  ItemPtr owned = inventory->Items[1];
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*owned), R"({"IsPurchased":true})"));
  bootShop();
  openShop();
  tapAt(&pictureOf(owned)->object());
  EXPECT_EQ(shop->GetSelectedSkin(), owned);
  EXPECT_EQ(saved(*inventory), R"({"SelectedSkinId":"id-Skin1"})");
}

TEST_F(ShopTabViewBaseTest, OpeningTheTabHighlightsTheStoredItemWithOneHapticAndClick) {
  addItems(8, 1);
  ItemPtr stored = inventory->Items[7];
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*stored), R"({"IsPurchased":true})"));
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*inventory), R"({"SelectedSkinId":"id-Skin7"})"));
  bootShop();
  // Loading alone must stay silent, so what is counted below comes from the opening.
  ASSERT_TRUE(haptics().empty());
  openShop();
  // Further frames would reveal a second highlight with a haptic of its own.
  frames(2);
  EXPECT_EQ(haptics(), std::vector<int>{selection()});
  EXPECT_EQ(clicks(), 1u);
  ShopItemView* picture = pictureOf(stored);
  EXPECT_TRUE(shown(picture->SelectedImage)) << "kept through the picture's first-frame refresh";
  EXPECT_TRUE(stored->ViewSelected);
  EXPECT_FALSE(shown(pictureOf(inventory->Items[0])->SelectedImage));

  // Back in the start menu and into the shop again: the default stands in for nothing stored.
  controller->StartMenu();
  inventory->SelectedSkinId.reset();
  openShop();
  EXPECT_TRUE(shown(pictureOf(inventory->Items[0])->SelectedImage));
  // picture was taken at the first opening, so this also relies on the tab keeping its pictures
  // when the shop is closed and opened again.
  EXPECT_FALSE(shown(picture->SelectedImage));
  EXPECT_EQ(haptics().size(), 2u);
}

TEST_F(ShopTabViewBaseTest, ScrollToItemTurnsToThePageOfItsPicture) {
  addItems(14, 1);
  bootShop();
  openShop();
  auto* tab = find<ShopSkinTabView>();
  auto* scroll = object("SkinViewport")->get<eng::PagedScroll>();
  // With six a page, index 13 is on page 13 / 6 = 2 and index 7 on page 1.
  tab->ScrollToItem(inventory->Items[13]);
  EXPECT_EQ(scroll->currentPage(), 2);
  tab->ScrollToItem(inventory->Items[7]);
  EXPECT_EQ(scroll->currentPage(), 1);
  tab->ScrollToItem(inventory->Items[14]);  // a rope: no picture on this tab
  tab->ScrollToItem(nullptr);
  // Still the page of index 7: the rope and the null item moved nothing.
  EXPECT_EQ(scroll->currentPage(), 1);
}

}  // namespace
