/*
 * Checks how a picture in the shop shows its item's state, and how highlighting one picture
 * affects the others. Items are changed after the shop has opened, so the pictures have to follow
 * their models through Refresh(), Select() and Deselect().
 */
#include "game/shop/ShopItemView.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/ui/Image.h"

namespace {

using test::ItemPtr;

class ShopItemViewTest : public test::ShopFixture {};

TEST_F(ShopItemViewTest, PictureShowsOwnedPlainUnlockedLockedAndTheRestCovered) {
  addItems(1, 1);
  ItemPtr unlocked = addItem("Unlocked", ItemType::Skin, 1);
  ItemPtr locked = addItem("Locked", ItemType::Skin, 2);
  ItemPtr bought = addItem("Bought", ItemType::Skin, 3);
  bootShop();
  openShop();
  // The values stand on both sides of the limit: 100 counts as unlocked, 99 is still covered. The
  // bought item has no progress set, so ownership alone uncovers it.
  unlocked->UnlockProgress = 100;
  locked->UnlockProgress = 99;
  bought->IsPurchased = true;

  // 0x80 is 128, so the tint is 128 / 255, about 0.502, in each colour channel.
  const eng::Color white{1, 1, 1, 1}, tint = eng::Color(0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1);
  struct Case {
    ItemPtr item;
    bool hidden, lock;
    eng::Color color;
  };
  for (const Case& c : {Case{inventory->Items[0], false, false, white}, Case{unlocked, false, true, tint},
                        Case{locked, true, false, white}, Case{bought, false, false, white}}) {
    SCOPED_TRACE(c.item->assetName());
    ShopItemView* v = pictureOf(c.item);
    // Selected first on purpose: the check below then proves that Refresh() takes the highlight
    // off again.
    v->Select();
    v->Refresh();
    EXPECT_EQ(shown(v->HiddenImage), c.hidden);
    EXPECT_EQ(shown(v->LockedImage), c.lock);
    EXPECT_FALSE(shown(v->SelectedImage));
    EXPECT_EQ(v->ThumbImage->sprite, c.item->Thumb);
    EXPECT_EQ(v->ThumbImage->color, c.color);
  }
}

TEST_F(ShopItemViewTest, SelectingHighlightsOnePictureOfItsTypeOnly) {
  addItems(3, 3);
  bootShop();
  openShop();
  // Both tabs built: the rope tab is opened once, then the skin tab again.
  object("SkinTab")->setActive(false);
  object("RopeTab")->setActive(true);
  frames(1);
  object("RopeTab")->setActive(false);
  object("SkinTab")->setActive(true);
  frames(1);
  // With three skins in front, Items[2] is the last skin and Items[3] the default rope.
  ItemPtr skin = inventory->Items[2], rope = inventory->Items[3];
  ASSERT_TRUE(rope->ViewSelected) << "the default rope was highlighted when its tab opened";
  pictureOf(skin)->Select();
  EXPECT_TRUE(skin->ViewSelected);
  EXPECT_FALSE(inventory->Items[0]->ViewSelected);
  EXPECT_TRUE(rope->ViewSelected) << "a rope picture is not deselected by a skin";
  pictureOf(skin)->Deselect();
  EXPECT_FALSE(skin->ViewSelected);
  EXPECT_FALSE(shown(pictureOf(skin)->SelectedImage));
}

}  // namespace
