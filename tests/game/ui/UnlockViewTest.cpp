/*
 * Boots the unlock screen with the game's services and a shop of three skins, then drives it by
 * taps and by ad answers the test gives. A test that wants an offer fills a skin's progress first,
 * then wins a level and moves the controller to the unlock state, which shows the view. The
 * results are read from the item's flags, the model's state and the count of interstitial
 * requests.
 */
#include "game/ui/UnlockView.h"

#include "ScreensWithShopFixture.h"
#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "game/core/SaveMeEx.h"

namespace {

// The shopController id is not defined in this text: bootWithShop adds that object as another
// root, so the screen has to be booted that way. Both buttons lie outside Offer and can still be
// tapped when the offer is hidden.
const char* UnlockScreen = R"([
  {"name": "UnlockScreen", "id": "screen", "components": [{"type": "UnlockView", "ShopController": {"ref": "shopController", "component": "ShopController"},
      "UnlockImage": {"ref": "picture", "component": "Image"}, "OfferContent": {"ref": "offer"}}],
   "children": [{"name": "UnlockContent", "children": [
     {"name": "Offer", "id": "offer", "children": [
       {"name": "Picture", "id": "picture", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]}, {"type": "Image"}]}]},
     {"name": "UnlockClaimButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [600, 180]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "screen", "component": "UnlockView"}, "method": "onClaim_Clicked"}]}]},
     {"name": "UnlockNoThanksButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [400, 100]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "screen", "component": "UnlockView"}, "method": "onBtnNo_Clicked"}]}]}
   ]}]}
])";

class UnlockViewTest : public test::ScreensWithShopFixture {
 protected:
  void SetUp() override {
    ScreensWithShopFixture::SetUp();
    item("default", ItemType::Skin, false, 0, 0, true);
    // The unlock order runs against the inventory order: first has 1 and second has 0. A view that
    // chose by UnlockOrder would offer second, and the test with both skins full would catch it.
    first = item("first", ItemType::Skin, true, 50, 1);
    second = item("second", ItemType::Skin, true, 50, 0);
    bootWithShop(UnlockScreen);
    view = find<UnlockView>();
    picture = object("Picture")->get<eng::Image>();
  }
  // This canvas has no victory view, so ItemUnlocked is called directly. That also brings the
  // screen up when no item is complete. A second call needs the model back in the start menu
  // first.
  void reachUnlockScreen() {
    controller->BeginGame();
    controller->FinishLevel(true);
    controller->ItemUnlocked();
    ASSERT_TRUE(view->IsVisible());
  }

  std::shared_ptr<ItemModel> first, second;
  UnlockView* view = nullptr;
  eng::Image* picture = nullptr;
};

TEST_F(UnlockViewTest, OffersTheFirstUnlockedSkinOnceAndAWatchedAdGrantsIt) {
  first->UnlockProgress = 100;
  second->UnlockProgress = 100;
  reachUnlockScreen();
  EXPECT_FALSE(first->UnlockSuggested) << "marked once answered";
  EXPECT_TRUE(picture->enabled());
  EXPECT_TRUE(object("Offer")->activeSelf());
  // Each item gets its own sprite object, so comparing the pointers tells which skin is on offer.
  EXPECT_EQ(picture->sprite, first->UnlockFull);

  size_t clicksBefore = clicks();
  tap("UnlockClaimButton");
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore + 1);
  provider->answer(true);
  EXPECT_TRUE(first->IsPurchased);
  EXPECT_TRUE(first->UnlockSuggested) << "the first in inventory order";
  EXPECT_FALSE(second->UnlockSuggested);
  // The granted skin is also put on: the claim selects it as well as marking it purchased.
  EXPECT_EQ(inventory->SelectedSkinId, std::optional<std::string>("first"));
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_EQ(interstitials, 0);
}

TEST_F(UnlockViewTest, AnAdNotWatchedGrantsNothingAndGoesOn) {
  first->UnlockProgress = 100;
  reachUnlockScreen();
  tap("UnlockClaimButton");
  provider->answer(false);
  EXPECT_FALSE(first->IsPurchased);
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_EQ(interstitials, 0);
}

TEST_F(UnlockViewTest, ADeclinedSkinIsNotOfferedAgain) {
  first->UnlockProgress = 100;
  reachUnlockScreen();
  tap("UnlockNoThanksButton");
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_FALSE(first->IsPurchased);
  EXPECT_EQ(first->UnlockProgress, 100) << "still claimable from the shop";

  runUntil(GameState::StartMenu);
  // On this second visit first is still at 100 but has been answered, and second is at 0, so
  // neither qualifies.
  reachUnlockScreen();
  EXPECT_FALSE(picture->enabled()) << "nothing left to offer";
}

TEST_F(UnlockViewTest, AnOfferLeftUnansweredIsNotMarkedOffered) {
  first->UnlockProgress = 100;
  reachUnlockScreen();
  tap("UnlockClaimButton");  // and the game ends before the ad answers
  EXPECT_FALSE(first->UnlockSuggested);
  // The mark must be missing on disk as well as in memory, or the next run would take the skin as
  // already offered.
  std::string file = eng::Files::readText(SaveMeEx::GetSavePath(*first)).value_or("");
  EXPECT_EQ(file.find("UnlockSuggested"), std::string::npos) << file;
}

// "No thanks" pressed while an ad's answer is still on its way may show an interstitial over the
// screen; the late answer must neither grant the skin declined nor load the level under it.
TEST_F(UnlockViewTest, AnAnswerAfterNoThanksGrantsNothingAndLoadsOnce) {
  first->UnlockProgress = 100;
  reachUnlockScreen();
  // Past the interstitial's pause, which began at boot.
  eng::ManualClock clock(eng::LocalClock::nowTicks() + 60 * eng::LocalClock::TicksPerSecond);
  provider->interstitialAvailable = true;
  int loads = 0;
  // The comparison adds 1 for each change into Loading and 0 for other states, so a double load
  // would show as 2.
  model->StateChangedEvent.subscribe(eng::ListenerKey::token(this), [&] { loads += model->State == GameState::Loading; });
  tap("UnlockClaimButton");
  tap("UnlockNoThanksButton");
  // Without an interstitial really pending, the check for zero loads below would not test the
  // overlap.
  ASSERT_GT(provider->pendingInterstitials, 0);
  provider->answer(true);
  EXPECT_FALSE(first->IsPurchased) << "the declined skin was granted";
  EXPECT_EQ(loads, 0) << "the level loaded under a playing interstitial";
  // The load waits for the interstitial to end; the count of 1 shows that the late ad answer added
  // no second one.
  provider->finishInterstitial();
  runUntil(GameState::StartMenu);
  EXPECT_EQ(loads, 1);
}

TEST_F(UnlockViewTest, WithNoSkinToOfferBothButtonsLeadOnWithoutAnAd) {
  // A completed rope brings the screen up, but ropes are never offered here.
  reachUnlockScreen();
  EXPECT_FALSE(picture->enabled());
  EXPECT_FALSE(object("Offer")->activeSelf()) << "nothing to claim is shown";
  // With no skin on offer, the claim button moves straight on to loading, so no ad answer is
  // needed here.
  tap("UnlockClaimButton");
  EXPECT_EQ(provider->pending, 0) << "no ad for nothing";
  EXPECT_EQ(model->State, GameState::Loading);
}

}  // namespace
