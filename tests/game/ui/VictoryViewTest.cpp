/*
 * Boots the victory screen with the game's services and a shop, wins levels with a chosen number
 * of coins, and checks the payout, the item's filling and where each button leads. Items are added
 * before start, their progress is set after it, and win then shows the view. Taps and held ad
 * answers move the model on to Loading or ItemUnlocked, while stepped frames drive the counting
 * and the shake.
 */
#include "game/ui/VictoryView.h"

#include "ScreensWithShopFixture.h"
#include "engine/core/LocalClock.h"

namespace {

// Mul lies over the middle of ExtraCoinsButton, so it is no raycast target: a tap at the centre
// has to land on the button's own image. Full has a fill method because the tests read its fill
// amount as the item's displayed progress.
const char* VictoryScreen = R"([
  {"name": "Victory", "id": "victory", "components": [{"type": "VictoryView", "Globals": "TestGlobals",
      "LevelText": {"ref": "title", "component": "Text"}, "MulText": {"ref": "mul", "component": "Text"},
      "LevelMoneyText": {"ref": "money", "component": "Text"}, "UnlockContainer": {"ref": "unlock"}, "UnlockFx": {"ref": "fx"},
      "UnlockText": {"ref": "percent", "component": "Text"}, "EmptyImage": {"ref": "empty", "component": "Image"},
      "UnlockImage": {"ref": "full", "component": "Image"}}],
   "children": [{"name": "VictoryContent", "children": [
     {"name": "Title", "id": "title", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
     {"name": "Money", "id": "money", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
     {"name": "Unlock", "id": "unlock", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}], "children": [
       {"name": "Fx", "id": "fx", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]},
       {"name": "Empty", "id": "empty", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
       {"name": "Full", "id": "full", "components": [{"type": "RectTransform"}, {"type": "Image", "fillMethod": "Vertical"}]},
       {"name": "Percent", "id": "percent", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
     {"name": "ExtraCoinsButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [600, 180]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "victory", "component": "VictoryView"}, "method": "onBtnExtraMul_Clicked"}]}],
      "children": [{"name": "Mul", "id": "mul", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]},
     {"name": "VictoryNoThanksButton", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500], "sizeDelta": [400, 100]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "victory", "component": "VictoryView"}, "method": "onBtnNo_Clicked"}]}]}
   ]}]}
])";

class VictoryViewTest : public test::ScreensWithShopFixture {
 protected:
  // Booting is kept out of SetUp so that a test can first add its items, or put a manual clock in
  // place.
  void start() {
    bootWithShop(VictoryScreen);
    view = find<VictoryView>();
  }
  /// Wins the level with coins earned on the way.
  void win(int32_t levelCoins) {
    // The coins have to be added between beginning and finishing the level, since the view shows
    // the level's money once the level is won.
    controller->BeginGame();
    controller->AddLevelMoney(levelCoins);
    controller->FinishLevel(true);
    ASSERT_TRUE(view->IsVisible());
  }
  std::string text(const char* name) { return object(name)->get<eng::Text>()->text; }
  eng::Image* full() { return object("Full")->get<eng::Image>(); }
  // Turns seconds into whole frames at 60 a second, so 0.9 gives 54. Adding a half rounds to the
  // nearest frame instead of cutting down.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  VictoryView* view = nullptr;
};

TEST_F(VictoryViewTest, CountingTextGoesToTheNextWholePercentUp) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.301 and 0.9001 round up to 31 and 91. The floats nearest 0.3 and 0.6 lie slightly above
  // those values, so a plain ceiling of a hundred times the value would give 31 and 61; these
  // cases require 30 and 60.
  for (Case c : {Case{0.301f, "31%"}, Case{0.25f, "25%"}, Case{0.3f, "30%"}, Case{0.6f, "60%"}, Case{0, "0%"}, Case{1, "100%"},
                 Case{0.999f, "100%"}, Case{0.9001f, "91%"}})
    EXPECT_EQ(VictoryView::UnlockPercentText(c.value), c.text) << c.value;
}

TEST_F(VictoryViewTest, AWatchedAdPaysTheMultipliedCoinsAndGoesOnWithoutAnInterstitial) {
  item("skin", ItemType::Skin, false, 0);  // nothing fills
  start();
  win(40);
  EXPECT_EQ(text("Title"), "LEVEL 1") << "level 0 was just won";
  EXPECT_EQ(text("Mul"), "GET X3");
  // The title and multiplier are already set when win returns; the money text is read after one
  // more frame.
  frames(1);
  EXPECT_EQ(text("Money"), "<size=75%><sprite=\"swing\" index=0> <size=100%>40");
  EXPECT_FALSE(object("Unlock")->activeSelf()) << "no item is filling";

  size_t clicksBefore = clicks();
  tap("ExtraCoinsButton");
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore + 1);
  // Read after the win and before the answer, so the difference is the ad's payment alone: 80,
  // twice the 40 coins earned, under a label of X3.
  int32_t before = model->Money;
  provider->answer(true);
  EXPECT_EQ(model->Money, before + 80);
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_EQ(interstitials, 0);
}

TEST_F(VictoryViewTest, AnAdNotWatchedPaysNothingButStillGoesOnWithoutAnInterstitial) {
  // The inventory is empty here, so no item can complete and the way on is Loading, not the unlock
  // screen.
  start();
  win(40);
  tap("ExtraCoinsButton");
  int32_t before = model->Money;
  provider->answer(false);
  EXPECT_EQ(model->Money, before);
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_EQ(interstitials, 0);
}

TEST_F(VictoryViewTest, NoThanksGoesOnAfterAnInterstitialRequest) {
  start();
  win(10);
  size_t clicksBefore = clicks();
  tap("VictoryNoThanksButton");
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore + 1);
  // The request is counted even though it is refused, and the refusal comes at once, which is why
  // the model is already loading after the tap.
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(model->State, GameState::Loading);
}

// A skipped ad's answer comes a moment after the ad has left the screen (the provider holds its
// close for a late reward); "No thanks" pressed in that moment asks for an interstitial, and the
// late answer must not load the level under it, nor make the level load twice.
TEST_F(VictoryViewTest, AnAnswerAfterNoThanksDoesNotLoadTheLevelUnderTheInterstitial) {
  // The clock is replaced before the boot, so the interstitial's pause starts on manual time and
  // the 60 seconds added later carry the test past it.
  eng::ManualClock clock;
  item("skin", ItemType::Skin, false, 0);  // nothing fills
  start();
  win(40);
  clock.advanceSeconds(60);
  provider->interstitialAvailable = true;
  int loads = 0;
  model->StateChangedEvent.subscribe(eng::ListenerKey::token(this), [&] { loads += model->State == GameState::Loading; });

  tap("ExtraCoinsButton");
  tap("VictoryNoThanksButton");
  provider->answer(false);
  // These frames give a wrongly started load time to show before the count is checked.
  frames(10);
  ASSERT_GT(provider->pendingInterstitials, 0) << "No thanks after the pause asks for an interstitial";
  EXPECT_EQ(loads, 0) << "the level loaded under a playing interstitial";
  provider->finishInterstitial();
  runUntil(GameState::StartMenu);
  // A second load could begin just after the start menu is reached, so a few more frames run
  // before the final count.
  frames(10);
  EXPECT_EQ(loads, 1);
}

TEST_F(VictoryViewTest, EachVictoryFillsTheCurrentItemAndCountsUpAfterASecond) {
  auto skin = item("skin", ItemType::Skin, true, 30);
  start();
  // Progress is set after start because the shop loads the item as a fresh one during the boot.
  // The victory then adds the item's amount: 30 + 30 = 60.
  skin->UnlockProgress = 30;
  win(0);
  EXPECT_EQ(skin->UnlockProgress, 60);
  EXPECT_EQ(text("Percent"), "30%") << "the display starts from the progress before this victory";
  EXPECT_FLOAT_EQ(full()->fillAmount(), 0.3f);
  EXPECT_EQ(full()->sprite, skin->UnlockFull);
  EXPECT_EQ(object("Empty")->get<eng::Image>()->sprite, skin->UnlockEmpty);
  EXPECT_FALSE(object("Fx")->activeSelf());

  // At 54 frames the first second is not over, so the fill still shows the old 0.3. The next 72
  // frames bring it to 2.1 seconds, when the count has reached 0.6.
  seconds(0.9f);
  EXPECT_FLOAT_EQ(full()->fillAmount(), 0.3f);
  seconds(1.2f);
  EXPECT_FLOAT_EQ(full()->fillAmount(), 0.6f);
  EXPECT_EQ(text("Percent"), "60%");

  tap("VictoryNoThanksButton");
  EXPECT_EQ(model->State, GameState::Loading) << "not completed, so no unlock screen";
}

TEST_F(VictoryViewTest, CompletingAnItemShowsTheEffectShakesAndLeadsToTheUnlockScreen) {
  auto skin = item("skin", ItemType::Skin, true, 30);
  start();
  // 90 + 30 would be 120, so this victory both completes the item and tests the upper limit.
  skin->UnlockProgress = 90;
  win(0);
  EXPECT_EQ(skin->UnlockProgress, 100) << "clamped, not 120";
  EXPECT_EQ(text("Percent"), "90%");
  EXPECT_TRUE(object("Fx")->activeSelf());

  eng::SceneObject* container = object("Unlock");
  seconds(1.6f);
  EXPECT_EQ(container->localScale(), eng::Vec3(1));
  // This makes 1.8 seconds in all, a tenth into the shake, and the percent count has already
  // ended. Another half second, at 2.3, finds the scale exactly back at 1.
  seconds(0.2f);
  EXPECT_NE(container->localScale(), eng::Vec3(1)) << "the shake starts 1.7 seconds in";
  EXPECT_EQ(text("Percent"), "100%");
  seconds(0.5f);
  EXPECT_EQ(container->localScale(), eng::Vec3(1)) << "and fades back to the container's scale";

  tap("VictoryNoThanksButton");
  EXPECT_EQ(model->State, GameState::ItemUnlocked);
  // Leaving for the unlock screen asks for no interstitial, unlike the same button when no item is
  // complete.
  EXPECT_EQ(interstitials, 0);
}

TEST_F(VictoryViewTest, AfterTheCompletingAdTheUnlockScreenFollowsWatchedOrNot) {
  auto skin = item("skin", ItemType::Skin, true, 50);
  start();
  skin->UnlockProgress = 50;
  win(0);
  tap("ExtraCoinsButton");
  // The amount of 50 has already brought the skin to 100 at the win, so a refused ad costs the
  // coins but not the unlock screen.
  provider->answer(false);
  EXPECT_EQ(model->State, GameState::ItemUnlocked);
}

TEST_F(VictoryViewTest, WithNothingFillingTheProgressIsLeftAlone) {
  auto done = item("done", ItemType::Skin, true, 30);
  // The rope has an amount of 30 but is not unlockable, so a victory must leave it at 0.
  auto rope = item("rope", ItemType::Rope, false, 30);
  start();
  done->UnlockProgress = 100;
  done->UnlockSuggested = true;  // offered and declined before
  win(0);
  EXPECT_FALSE(object("Unlock")->activeSelf());
  EXPECT_EQ(done->UnlockProgress, 100);
  EXPECT_EQ(rope->UnlockProgress, 0);
  tap("VictoryNoThanksButton");
  EXPECT_EQ(model->State, GameState::Loading);
}

TEST_F(VictoryViewTest, ASkinNeverAnsweredIsOfferedAtTheNextVictory) {
  // It reached 100 % in a game that ended before its offer was answered.
  auto skin = item("skin", ItemType::Skin, true, 30);
  auto next = item("next", ItemType::Skin, true, 10, 1);
  start();
  skin->UnlockProgress = 100;
  // Both ways off the screen are tried in turn on the same skin, which stays unanswered because
  // this canvas has no unlock view to mark it.
  for (const char* button : {"VictoryNoThanksButton", "ExtraCoinsButton"}) {
    SCOPED_TRACE(button);
    win(0);
    tap(button);
    // Only the extra coins button leaves a rewarded ad waiting; after no thanks there is nothing
    // to answer.
    if (provider->pending) provider->answer(true);
    EXPECT_EQ(model->State, GameState::ItemUnlocked);
    // Stands in for the unlock screen's way on, so that the next round can start from the start
    // menu.
    controller->NextLevel(false);
    runUntil(GameState::StartMenu);
  }
  // Two victories at 10 each give 20, although skin was the one on offer both times.
  EXPECT_EQ(next->UnlockProgress, 20) << "the filling item still fills";
}

}  // namespace
