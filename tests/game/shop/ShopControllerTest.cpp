/*
 * Drives the shop controller through prices, random rope purchases, unlock progress, selection and
 * loading, and compares the save files with what each step should have written. A test adds its
 * items and settings first and then calls bootController. Booting loads the inventory and the
 * items from their files, which resets saved members such as IsPurchased and UnlockProgress; a
 * test that needs those in memory sets them afterwards. Members that are not saved, such as
 * Unlockable, UnlockAmount and UnlockOrder, keep what was set before.
 */
#include "game/shop/ShopController.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "ShopFixture.h"
#include "engine/core/Random.h"

namespace {

using test::ItemPtr;

class ShopControllerTest : public test::ShopFixture {};

TEST_F(ShopControllerTest, RopePriceGrowsWithOwnedRopesWhileAffordabilityKeepsToTheBasePrice) {
  // One skin and four ropes, with the first of each kind a default item. One rope is thus owned at
  // the start, and two purchases still leave one to buy.
  addItems(1, 4);
  bootController();
  ASSERT_EQ(globals->RopeUnlockPrice, 500);
  ASSERT_EQ(globals->RopeUnlockRewardedDiscount, 50);
  model->Money = 100000;
  int moneyEvents = 0;
  // Counts the purchases only: the direct writes to Money below raise no event, which is why the
  // total at the end is 2.
  model->MoneyChangedEvent.subscribe(eng::ListenerKey::token(this), [&](int32_t) { ++moneyEvents; });

  struct Step {
    int32_t full, discounted;
  };
  // The full price is 500 times the number of ropes owned, here 1, 2 and 3, and the discounted
  // price is half of that.
  for (Step expected : {Step{500, 250}, Step{1000, 500}, Step{1500, 750}}) {
    SCOPED_TRACE(expected.full);
    EXPECT_EQ(shop->GetRopeUnlockPrice(false), expected.full);
    EXPECT_EQ(shop->GetRopeUnlockPrice(true), expected.discounted);
    // Both tests ask for the base price whatever the number of ropes owned.
    int32_t kept = model->Money;
    // The argument is a discount in percent off the base price: 0 asks for 500 coins, 50 asks for
    // 250, so 499 and 249 are each one coin short.
    for (auto [coins, plain, rewarded] : {std::tuple{500, true, true}, {499, false, true}, {250, false, true}, {249, false, false}}) {
      model->Money = coins;
      EXPECT_EQ(shop->CanUnlockRandomRope(0), plain) << coins;
      EXPECT_EQ(shop->CanUnlockRandomRope(50), rewarded) << coins;
    }
    // The checks above overwrote the balance, and the purchase has to start from the real one.
    model->Money = kept;
    if (expected.full == 1500) break;
    // The first buy pays the full price, the second the discounted one.
    bool discount = expected.full == 1000;
    ItemPtr rope = shop->UnlockRandomRope(discount);
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->Type, ItemType::Rope);
    EXPECT_EQ(model->Money, kept - (discount ? expected.discounted : expected.full));
    EXPECT_EQ(shop->GetSelectedRope(), rope);
    // The progress is still 0 and so is left out of the file.
    EXPECT_EQ(saved(*rope), R"({"IsPurchased":true})");
    EXPECT_EQ(saved(*inventory), R"({"SelectedRopeId":")" + rope->Id + R"("})");
  }
  EXPECT_EQ(moneyEvents, 2);
  // Both purchases cost 500, the first at the full price of one owned rope and the second at half
  // of 1000, so 99000 is left.
  EXPECT_EQ(saved(*model), R"({"Money":)" + std::to_string(model->Money) + "}");
}

TEST_F(ShopControllerTest, RewardedPriceIsTheDiscountShareWhileItsTestAsksForTheRest) {
  addItems(1, 2);
  globals->RopeUnlockPrice = 100;
  globals->RopeUnlockRewardedDiscount = 30;
  bootController();
  // At 30 percent the price and the test differ, while at 50 they give the same sum. The price is
  // 30 percent of 100, which is 30; the test asks for the other 70.
  EXPECT_EQ(shop->GetRopeUnlockPrice(true), 30);
  model->Money = 70;
  EXPECT_TRUE(shop->CanUnlockRandomRope(30));
  model->Money = 69;
  EXPECT_FALSE(shop->CanUnlockRandomRope(30));
  // 69 coins would cover the price of 30, but the purchase goes by the affordability test and is
  // refused without taking anything.
  EXPECT_EQ(shop->UnlockRandomRope(true), nullptr);
  EXPECT_EQ(model->Money, 69);
}

TEST_F(ShopControllerTest, AFullOrLargerDiscountIsAffordableWithoutCoins) {
  addItems(1, 2);
  bootController();
  model->Money = 0;
  // At 100 percent nothing is asked for, and at 150 the sum falls below zero, so a balance of 0 is
  // enough for both.
  for (int32_t discount : {100, 150}) EXPECT_TRUE(shop->CanUnlockRandomRope(discount)) << discount;
  EXPECT_FALSE(shop->CanUnlockRandomRope(99)) << "5 coins of 500 are still asked for";
}

TEST_F(ShopControllerTest, DiscountedPriceRoundsHalvesToEven) {
  addItems(1, 2);
  bootController();
  // Half of 5 is 2.5 and becomes 2, half of 7 is 3.5 and becomes 4. Rounding halves up would turn
  // 5 into 3, and cutting the fraction would turn 7 into 3.
  for (auto [full, discounted] : {std::pair{5, 2}, {7, 4}, {3, 2}, {1, 0}, {9, 4}}) {
    // Changed after booting, which works because the price is read from the globals at each call.
    globals->RopeUnlockPrice = full;
    EXPECT_EQ(shop->GetRopeUnlockPrice(true), discounted) << full << " at 50 %";
  }
}

TEST_F(ShopControllerTest, WithNoRopeOwnedThePricesAreZeroButThePlainTestStillAsksTheBasePrice) {
  // The only default item is a skin, so no rope is owned and the price, a multiple of the owned
  // ropes, is 0.
  addItem("Skin", ItemType::Skin, 0, true);
  addItem("RopeA", ItemType::Rope);
  addItem("RopeB", ItemType::Rope);
  bootController();
  EXPECT_EQ(shop->GetRopeUnlockPrice(false), 0);
  EXPECT_EQ(shop->GetRopeUnlockPrice(true), 0);
  EXPECT_EQ(shop->GetSelectedRope(), nullptr);
  // The test does not look at the number of owned ropes, so 499 coins are still too few for a rope
  // that costs nothing.
  model->Money = 499;
  EXPECT_FALSE(shop->CanUnlockRandomRope(0));
  model->Money = 500;
  EXPECT_TRUE(shop->CanUnlockRandomRope(0));
  ItemPtr rope = shop->UnlockRandomRope(false);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(model->Money, 500) << "the price of the first rope is 0 coins";
}

TEST_F(ShopControllerTest, WithEveryRopeOwnedNothingIsLeftToBuy) {
  addItems(1, 1);
  addItem("Bought", ItemType::Rope)->IsPurchased = true;
  bootController();
  inventory->Items.back()->IsPurchased = true;  // loading reset it to not owned
  // More than enough for any price here, so the refusals below come from the lack of a rope to
  // buy.
  model->Money = 1000000;
  EXPECT_FALSE(shop->HasUnlockableRopes());
  EXPECT_FALSE(shop->CanUnlockRandomRope(0));
  EXPECT_FALSE(shop->CanUnlockRandomRope(50));
  EXPECT_EQ(shop->UnlockRandomRope(false), nullptr);
  EXPECT_EQ(shop->UnlockRandomRope(true), nullptr);
  EXPECT_EQ(shop->GetRandomPurchasableRope(), nullptr);
  EXPECT_EQ(model->Money, 1000000);
  EXPECT_EQ(saved(*inventory), "");
}

TEST_F(ShopControllerTest, RandomRopeIsDrawnAmongTheRopesNotOwned) {
  // The default rope is owned and must never be drawn; only the two ropes added next may be.
  addItems(2, 1);
  ItemPtr a = addItem("RopeA", ItemType::Rope);
  ItemPtr b = addItem("RopeB", ItemType::Rope);
  bootController();
  model->Money = 100000;
  // A fixed seed makes the draws repeatable. Forty of them are plenty for both ropes to turn up.
  eng::Random::seed(7);
  std::set<ItemPtr> drawn;
  // Drawing neither buys nor selects, so the choice stays the same through the loop.
  for (int i = 0; i < 40; ++i) drawn.insert(shop->GetRandomPurchasableRope());
  EXPECT_EQ(drawn, (std::set<ItemPtr>{a, b}));
  ItemPtr first = shop->UnlockRandomRope(false);
  // The first purchase takes its rope out of the draw, which leaves only the other one.
  ItemPtr second = shop->UnlockRandomRope(false);
  EXPECT_EQ((std::set<ItemPtr>{first, second}), (std::set<ItemPtr>{a, b}));
  EXPECT_TRUE(shop->CanUnlockAnySkin()) << "Skin1 is not owned";
}

TEST_F(ShopControllerTest, UnlockProgressFillsInUnlockOrderAndStopsAt100) {
  addItems(1, 1);
  ItemPtr late = addItem("Late", ItemType::Skin);
  ItemPtr first = addItem("First", ItemType::Skin);
  ItemPtr tie = addItem("Tie", ItemType::Rope);
  // None of the settings below are saved, so they survive the load in bootController.
  late->Unlockable = first->Unlockable = tie->Unlockable = true;
  late->UnlockOrder = 5;
  first->UnlockOrder = tie->UnlockOrder = 1;
  first->UnlockAmount = 30;
  tie->UnlockAmount = 60;
  late->UnlockAmount = 100;
  inventory->Items.front()->Unlockable = true;  // a default item never fills
  bootController();

  // Each call adds the item's UnlockAmount of 30. The fourth would reach 120 and is held at 100.
  for (int expected : {30, 60, 90, 100}) {
    ASSERT_EQ(shop->GetCurrentUnlockableItem(), first) << "equal UnlockOrder: the earlier in Items fills first";
    shop->IncreaseUnlockProgress();
    EXPECT_EQ(first->UnlockProgress, expected);
  }
  EXPECT_TRUE(first->IsUnlocked());
  // Full progress unlocks an item but does not make it owned, so the file below has no
  // IsPurchased.
  EXPECT_FALSE(first->IsPurchased);
  EXPECT_EQ(saved(*first), R"({"UnlockProgress":100})");
  EXPECT_EQ(shop->GetCurrentUnlockableItem(), tie);
  // Two steps of 60 are held at 100 as well. Only then does the item with the higher UnlockOrder
  // get its turn.
  shop->IncreaseUnlockProgress();
  shop->IncreaseUnlockProgress();
  EXPECT_EQ(tie->UnlockProgress, 100);
  EXPECT_EQ(shop->GetCurrentUnlockableItem(), late);
  shop->IncreaseUnlockProgress();
  EXPECT_EQ(shop->GetCurrentUnlockableItem(), nullptr);
  shop->IncreaseUnlockProgress();  // nothing left to fill: no change, no crash
  EXPECT_EQ(late->UnlockProgress, 100);
}

TEST_F(ShopControllerTest, BoughtRopeKeepsItsProgressAndGoesOnFilling) {
  addItems(1, 1);
  ItemPtr rope = addItem("Rope", ItemType::Rope);
  rope->Unlockable = true;
  rope->UnlockAmount = 40;
  bootController();
  shop->IncreaseUnlockProgress();
  // Exactly the price with one rope owned. The rope added above is the only one not owned, so the
  // random purchase has to return it.
  model->Money = 500;
  ASSERT_EQ(shop->UnlockRandomRope(false), rope);
  EXPECT_EQ(rope->UnlockProgress, 40);
  EXPECT_EQ(saved(*rope), R"({"IsPurchased":true,"UnlockProgress":40})");
  // Being owned does not take an item out of the filling order; only full progress does.
  EXPECT_EQ(shop->GetCurrentUnlockableItem(), rope);
  shop->IncreaseUnlockProgress();
  EXPECT_EQ(rope->UnlockProgress, 80);
}

TEST_F(ShopControllerTest, OnlyOwnedItemsBecomeTheStoredSelection) {
  addItems(2, 2);
  ItemPtr skin1 = inventory->Items[1];
  bootController();
  std::vector<ItemPtr> events;
  // Records each selection event, to show that a refused choice stays silent.
  inventory->ItemSelectedEvent.subscribe(eng::ListenerKey::token(this), [&](ItemPtr i) { events.push_back(i); });

  // The skin is not owned, so the call changes no id, raises no event and writes no file.
  shop->SaveSelectedItem(skin1);
  EXPECT_FALSE(inventory->SelectedSkinId.has_value());
  EXPECT_FALSE(inventory->SelectedRopeId.has_value());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(saved(*inventory), "");
  EXPECT_EQ(shop->GetSelectedSkin(), inventory->Items[0]) << "the default skin stands in";

  // Purchasing makes the skin owned and selects it in the same call, which raises one event and
  // saves both the item and the inventory.
  shop->PurchaseItem(skin1);
  EXPECT_EQ(events, std::vector<ItemPtr>{skin1});
  EXPECT_EQ(shop->GetSelectedSkin(), skin1);
  EXPECT_EQ(saved(*inventory), R"({"SelectedSkinId":"id-Skin1"})");
  EXPECT_EQ(saved(*skin1), R"({"IsPurchased":true})");
}

TEST_F(ShopControllerTest, SelectionFallsBackToTheDefaultAndIsNullWithoutOne) {
  addItem("Skin", ItemType::Skin);
  addItem("Rope", ItemType::Rope, 0, true);
  bootController();
  // No item has this id and the only skin is not a default one, so nothing is left to fall back
  // on. The rope has no stored id but does have a default.
  inventory->SelectedSkinId = "id-gone";
  EXPECT_EQ(shop->GetSelectedSkin(), nullptr);
  EXPECT_EQ(shop->GetDefaultSkin(), nullptr);
  EXPECT_EQ(shop->GetSelectedRope(), inventory->Items[1]);
}

TEST_F(ShopControllerTest, SkinToOfferIsTheFirstInInventoryOrderThatIsUnlockedNotOfferedNotOwned) {
  addItems(1, 1);
  ItemPtr owned = addItem("Owned", ItemType::Skin);
  ItemPtr rope = addItem("UnlockedRope", ItemType::Rope);
  ItemPtr a = addItem("A", ItemType::Skin);
  ItemPtr b = addItem("B", ItemType::Skin);
  bootController();
  // Set after booting, because the load would have put the progress back to 0.
  for (const ItemPtr& i : {owned, rope, a, b}) i->UnlockProgress = 100;
  // Ruled out by ownership, as the rope is by its type. That leaves A and B, and A was added
  // first.
  owned->IsPurchased = true;
  b->UnlockOrder = -1;  // unlocked later or earlier makes no difference
  EXPECT_EQ(shop->GetLastUnlockedItemToShow(), a);
  // Marks the skin as offered and saves the mark, so the next query moves on to B.
  shop->SuggestUnlock(a);
  EXPECT_EQ(saved(*a), R"({"UnlockProgress":100,"UnlockSuggested":true})");
  EXPECT_EQ(shop->GetLastUnlockedItemToShow(), b);
  shop->SuggestUnlock(b);
  EXPECT_EQ(shop->GetLastUnlockedItemToShow(), nullptr);
}

TEST_F(ShopControllerTest, CreationLoadsTheInventoryAndEveryItemFromTheirFiles) {
  addItems(1, 1);
  // Orders of 3, 3 and -2 check the sorting: the last one comes ahead of the default skin, the
  // other two after it, with SkinB before SkinA because it was added first.
  ItemPtr skinB = addItem("SkinB", ItemType::Skin, 3);
  ItemPtr skinA = addItem("SkinA", ItemType::Skin, 3);
  ItemPtr first = addItem("SkinFirst", ItemType::Skin, -2);
  skinB->IsPurchased = true;  // stale in-memory state; the reset and the file decide
  // Both files have to be in place before bootController, since creating the controller is what
  // reads them.
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*inventory), R"({"SelectedSkinId":"id-SkinA"})"));
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*skinA), R"({"IsPurchased":true,"UnlockProgress":100})"));
  // The inventory file names no rope, so the load must clear this id and not keep it.
  inventory->SelectedRopeId = "id-stale";
  bootController();
  EXPECT_EQ(shop->GetSelectedSkin(), skinA);
  EXPECT_FALSE(inventory->SelectedRopeId.has_value());
  EXPECT_TRUE(skinA->IsPurchased);
  EXPECT_FALSE(skinB->IsPurchased);
  EXPECT_TRUE(inventory->Items[0]->IsPurchased) << "a default item without a file starts owned";
  // By Order, equal orders in Items order.
  EXPECT_EQ(shop->Select(ItemType::Skin), (std::vector<ItemPtr>{first, inventory->Items[0], skinB, skinA}));
  EXPECT_EQ(shop->Select(ItemType::Rope), (std::vector<ItemPtr>{inventory->Items[1]}));
}

TEST_F(ShopControllerTest, StoredSelectionOfAnItemNotOwnedGivesWayToTheDefault) {
  addItems(2, 2);  // Skin0 and Rope0 are the defaults
  // Skin1 has no file (its damaged one was set aside: it reads as never bought); the rope slot
  // names a skin that is owned.
  const std::string text = R"({"SelectedRopeId":"id-Skin0","SelectedSkinId":"id-Skin1"})";
  // Both ids belong to existing items, but Skin1 is not owned and Skin0 is not a rope, so neither
  // may be used.
  ASSERT_TRUE(eng::Files::writeTextAtomic(SaveMeEx::GetSavePath(*inventory), text));
  bootController();
  EXPECT_EQ(shop->GetSelectedSkin(), inventory->Items[0]);
  // addItems puts the two skins ahead of the ropes, so index 2 is Rope0, the default rope.
  EXPECT_EQ(shop->GetSelectedRope(), inventory->Items[2]);
  std::string file = SaveMeEx::GetSavePath(*inventory).string();
  std::vector<std::string> warnings;
  // Keeps only the warnings that start with the path of the inventory file; other files may have
  // warnings of their own.
  for (const std::string& t : log.texts(eng::LogLevel::Warning))
    if (t.rfind(file, 0) == 0) warnings.push_back(t);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          file + R"(: "SelectedSkinId" names Skin1, which is not an owned skin; the default skin is used)",
                          file + R"(: "SelectedRopeId" names Skin0, which is not an owned rope; the default rope is used)"}));
  EXPECT_EQ(saved(*inventory), text) << "the file keeps the ids until the next choice";
  // This choice rewrites the whole file. The refused skin id disappears with it, because the load
  // had already dropped that id from memory.
  shop->SaveSelectedItem(inventory->Items[2]);
  EXPECT_EQ(saved(*inventory), R"({"SelectedRopeId":"id-Rope0"})");
}

}  // namespace
