#include "game/shop/ShopSkinTabView.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"

namespace {

using test::ItemPtr;

class ShopSkinTabViewTest : public test::ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    addItems(1, 1);
    unlocked = addItem("Unlocked", ItemType::Skin, 1);
    locked = addItem("Locked", ItemType::Skin, 2);
    // Written before bootShop(), so the progress arrives by loading the save. The locked skin gets
    // no file and stays at its starting progress.
    ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*unlocked), R"({"UnlockProgress":100})"));
    bootShop();
  }
  bool byPlay() { return object("UnlockByPlay")->activeSelf(); }
  bool claim() { return object("ClaimSkin")->activeSelf(); }
  ItemPtr unlocked, locked;
};

TEST_F(ShopSkinTabViewTest, SelectedSkinDecidesWhichUnlockButtonShows) {
  openShop();
  EXPECT_FALSE(byPlay());
  EXPECT_FALSE(claim()) << "the owned default skin is highlighted on opening";
  struct Case {
    ItemPtr item;
    bool byPlay, claim;
  };
  for (const Case& c : {Case{unlocked, false, true}, Case{locked, true, false}, Case{inventory->Items[0], false, false}}) {
    SCOPED_TRACE(c.item->assetName());
    tapAt(&pictureOf(c.item)->object());
    EXPECT_EQ(byPlay(), c.byPlay);
    EXPECT_EQ(claim(), c.claim);
  }
}

TEST_F(ShopSkinTabViewTest, WatchedAdMakesTheSelectedSkinOwnedAndSelected) {
  openShop();
  tapAt(&pictureOf(unlocked)->object());
  size_t hapticsBefore = haptics().size(), clicksBefore = clicks();
  tapAt(object("ClaimSkin"));
  ASSERT_EQ(provider->pending, 1);
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore + 1);
  EXPECT_EQ(haptics().size(), hapticsBefore + 1);

  provider->answer(false);
  EXPECT_FALSE(unlocked->IsPurchased);
  EXPECT_TRUE(claim());

  tapAt(object("ClaimSkin"));
  provider->answer(true);
  EXPECT_TRUE(unlocked->IsPurchased);
  EXPECT_EQ(shop->GetSelectedSkin(), unlocked);
  EXPECT_EQ(saved(*unlocked), R"({"IsPurchased":true,"UnlockProgress":100})");
  EXPECT_EQ(saved(*inventory), R"({"SelectedSkinId":"id-Unlocked"})");
  ShopItemView* picture = pictureOf(unlocked);
  EXPECT_TRUE(shown(picture->SelectedImage));
  EXPECT_FALSE(shown(picture->LockedImage));
  EXPECT_EQ(picture->ThumbImage->color, eng::Color(1, 1, 1, 1));
  EXPECT_FALSE(byPlay());
  EXPECT_FALSE(claim());
}

// The claim's answer comes some time after the press (a network that closes before it rewards
// leaves the shop live until the reward comes): a picture tapped meanwhile must not become the skin
// the ad pays for.
TEST_F(ShopSkinTabViewTest, SkinTappedWhileTheClaimAdPlaysIsNotTheOneGranted) {
  openShop();
  tapAt(&pictureOf(unlocked)->object());
  tapAt(object("ClaimSkin"));
  ASSERT_EQ(provider->pending, 1);
  tapAt(&pictureOf(locked)->object());
  provider->answer(true);
  EXPECT_FALSE(locked->IsPurchased) << "a skin that was never unlocked became owned through another skin's claim";
  EXPECT_TRUE(unlocked->IsPurchased) << "the ad was watched for the unlocked skin";
  EXPECT_EQ(shop->GetSelectedSkin(), unlocked);
}

// A request that found no ad leaves the shop live: the player may then pick another unlocked skin
// and press claim again. The ad watched then pays for the skin the player asked for last.
TEST_F(ShopSkinTabViewTest, ClaimAfterADroppedRequestGrantsTheSkinNowSelected) {
  ItemPtr second = addItem("Second", ItemType::Skin, 3);
  second->UnlockProgress = 100;
  openShop();
  tapAt(&pictureOf(unlocked)->object());
  provider->available = false;
  tapAt(object("ClaimSkin"));
  ASSERT_EQ(provider->pending, 0) << "no ad was available, so the request was dropped";
  tapAt(&pictureOf(second)->object());
  ASSERT_TRUE(claim());
  provider->available = true;
  tapAt(object("ClaimSkin"));
  provider->answer(true);
  EXPECT_TRUE(second->IsPurchased) << "the ad was watched for the skin highlighted when claim was pressed";
  EXPECT_FALSE(unlocked->IsPurchased) << "a skin the player moved away from was granted";
  EXPECT_EQ(shop->GetSelectedSkin(), second);
}

}  // namespace
