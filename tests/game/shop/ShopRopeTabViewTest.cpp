/*
 * Taps the rope tab's two buy buttons and checks coins, ownership, highlighting, labels, haptics
 * and clicks. The random button buys with coins alone; the rewarded one asks for an ad and buys at
 * half that price once the test answers that it was watched. In these cases the random price is
 * 500 for each owned rope, the default included.
 */
#include "game/shop/ShopRopeTabView.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/monetisation/Rewarded.h"

namespace {

using test::ItemPtr;

class ShopRopeTabViewTest : public test::ShopFixture {
 protected:
  /// Opens the shop on the rope tab with these coins.
  void open(int32_t coins) {
    bootShop({.ropeTabActive = true});
    // Coins go in between the boot and the opening, so the buttons seen after opening reflect
    // them.
    model->Money = coins;
    openShop();
  }
  eng::Button* button(const std::string& name) { return object(name)->get<eng::Button>(); }
  std::string label(const std::string& name) { return object(name)->get<eng::Text>()->text; }
  // The test cannot know which locked rope a purchase picks, so it looks for the first owned one;
  // null means nothing was bought.
  ItemPtr ownedRopeOtherThanDefault() {
    for (const ItemPtr& i : inventory->Items)
      if (i->Type == ItemType::Rope && i->IsPurchased && !i->IsDefault) return i;
    return nullptr;
  }
};

TEST_F(ShopRopeTabViewTest, ButtonsFollowThePricesAndTheCoins) {
  addItems(1, 3);
  struct Case {
    int32_t coins;
    bool random, rewarded;
  };
  // 499 and 249 are one coin short of the prices 500 and 250. Each case rebuilds the fixture, and
  // gtest's own TearDown at the end matches the last SetUp here.
  for (const Case& c : {Case{499, false, true}, Case{500, true, true}, Case{249, false, false}}) {
    SCOPED_TRACE(c.coins);
    TearDown();
    SetUp();
    addItems(1, 3);
    open(c.coins);
    EXPECT_TRUE(object("UnlockRandom")->activeSelf());
    EXPECT_TRUE(object("UnlockRopeRewarded")->activeSelf());
    EXPECT_EQ(button("UnlockRandom")->interactable, c.random);
    EXPECT_EQ(button("UnlockRopeRewarded")->interactable, c.rewarded);
    EXPECT_EQ(label("RandomPrice"), "500");
    EXPECT_EQ(label("RewardPrice"), "250");
  }
}

TEST_F(ShopRopeTabViewTest, EveryRopeOwnedHidesBothButtons) {
  addItems(1, 2);
  // Items[2] is the one rope not owned by default. With 100000 coins, lack of money cannot be why
  // the buttons are gone.
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*inventory->Items[2]), R"({"IsPurchased":true})"));
  open(100000);
  EXPECT_FALSE(object("UnlockRandom")->activeSelf());
  EXPECT_FALSE(object("UnlockRopeRewarded")->activeSelf());
}

TEST_F(ShopRopeTabViewTest, RandomBuyHighlightsTheRopeTurnsToItsPageAndRaisesThePrices) {
  addItem("Skin", ItemType::Skin, 0, true);
  addItem("Default", ItemType::Rope, 0, true);
  for (int i = 1; i < 7; ++i) addItem("Rope" + std::to_string(i), ItemType::Rope, i);
  ItemPtr last = inventory->Items.back();
  // Only the rope on the second page is left to buy.
  for (int i = 2; i < 7; ++i)
    ASSERT_TRUE(
        eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*inventory->Items[static_cast<size_t>(i)]), R"({"IsPurchased":true})"));
  open(10000);
  // Six ropes are owned, the default and Rope1 to Rope5: 6 * 500 = 3000. The purchase makes it
  // seven, so the label ends at 3500.
  ASSERT_EQ(label("RandomPrice"), "3000");
  std::vector<int32_t> moneyEvents;
  model->MoneyChangedEvent.subscribe(eng::ListenerKey::token(this), [&](int32_t v) { moneyEvents.push_back(v); });
  size_t hapticsBefore = haptics().size(), clicksBefore = clicks();

  tapAt(object("UnlockRandom"));
  EXPECT_TRUE(last->IsPurchased);
  EXPECT_EQ(model->Money, 7000);
  // The event carries the amount spent, not the new balance.
  EXPECT_EQ(moneyEvents, std::vector<int32_t>{3000});
  EXPECT_EQ(shop->GetSelectedRope(), last);
  EXPECT_TRUE(last->ViewSelected);
  EXPECT_TRUE(shown(pictureOf(last)->SelectedImage));
  EXPECT_FALSE(shown(pictureOf(inventory->Items[1])->SelectedImage));
  // Pages count from 0, and Rope6 is the seventh rope at six a page.
  EXPECT_EQ(object("RopeViewport")->get<eng::PagedScroll>()->currentPage(), 1);
  // The button's Success and click, then the picture's selection haptic and click.
  std::vector<int> played = haptics();
  EXPECT_EQ(std::vector<int>(played.begin() + static_cast<long>(hapticsBefore), played.end()),
            (std::vector<int>{success(), selection()}));
  EXPECT_EQ(clicks(), clicksBefore + 2);
  EXPECT_FALSE(object("UnlockRandom")->activeSelf()) << "nothing is left to buy";
  EXPECT_EQ(label("RandomPrice"), "3500");
}

TEST_F(ShopRopeTabViewTest, RewardedBuyPaysTheDiscountedPriceOnlyWhenTheAdWasWatched) {
  addItems(1, 3);
  open(300);
  tapAt(object("UnlockRopeRewarded"));
  // The press only places the request; coins and ropes stay as they are until the answer.
  ASSERT_EQ(provider->pending, 1);
  provider->answer(false);
  EXPECT_EQ(ownedRopeOtherThanDefault(), nullptr);
  EXPECT_EQ(model->Money, 300);

  tapAt(object("UnlockRopeRewarded"));
  provider->answer(true);
  ItemPtr rope = ownedRopeOtherThanDefault();
  ASSERT_NE(rope, nullptr);
  // 300 - 250 = 50. With two ropes owned the rewarded price becomes 500, which 50 coins cannot
  // pay, so the button is disabled.
  EXPECT_EQ(model->Money, 50);
  EXPECT_TRUE(rope->ViewSelected);
  EXPECT_EQ(shop->GetSelectedRope(), rope);
  EXPECT_EQ(label("RewardPrice"), "500");
  EXPECT_FALSE(button("UnlockRopeRewarded")->interactable);
}

TEST_F(ShopRopeTabViewTest, AWaitingTabActsOnceOnOneAnswerAndStopsWaitingWhenHidden) {
  addItems(1, 4);
  open(100000);
  provider->available = false;
  tapAt(object("UnlockRopeRewarded"));
  tapAt(object("UnlockRopeRewarded"));
  EXPECT_EQ(provider->pending, 0) << "no ad was there to show";
  provider->available = true;
  tapAt(object("UnlockRopeRewarded"));
  provider->answer(true);
  int owned = 0;
  // The default rope is counted too, so 2 means one bought.
  for (const ItemPtr& i : inventory->Items) owned += i->Type == ItemType::Rope && i->IsPurchased;
  EXPECT_EQ(owned, 2) << "three presses, one watched ad: one rope";

  // An answer that comes after the shop closed belongs to some other screen's request.
  provider->available = false;
  tapAt(object("UnlockRopeRewarded"));
  controller->StartMenu();
  provider->available = true;
  find<Rewarded>()->ShowRewarded();
  provider->answer(true);
  int after = 0;
  for (const ItemPtr& i : inventory->Items) after += i->Type == ItemType::Rope && i->IsPurchased;
  // Two of the four ropes were still for sale and coins were plentiful, so a wrong grant would
  // show as 3.
  EXPECT_EQ(after, 2);
}

}  // namespace
