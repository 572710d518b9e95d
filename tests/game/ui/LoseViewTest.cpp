#include "game/ui/LoseView.h"

#include "ScreensFixture.h"
#include "engine/core/LocalClock.h"

namespace {

// The loss screen with its title and two buttons side by side.
const char* LoseScreen = R"([
  {"name": "Lose", "id": "lose", "components": [{"type": "LoseView", "LevelText": {"ref": "title", "component": "Text"}}],
   "children": [{"name": "LoseContent", "children": [
     {"name": "LoseTitle", "id": "title", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}, {"type": "Text"}]},
     {"name": "LoseRevive", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [500, 160]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "lose", "component": "LoseView"}, "method": "onRevive_Clicked"}]}]},
     {"name": "LoseNoThanks", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 100]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "lose", "component": "LoseView"}, "method": "onBtnNo_Clicked"}]}]}
   ]}]}
])";

class LoseViewTest : public test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    boot(LoseScreen);
    view = find<LoseView>();
    finishLevel(false);
    ASSERT_TRUE(view->IsVisible());
  }
  LoseView* view = nullptr;
};

TEST_F(LoseViewTest, ShowsOnlyOnALossWithTheLostLevelsNumber) {
  EXPECT_EQ(object("LoseTitle")->get<eng::Text>()->text, "LEVEL 1") << "level 0 is shown as 1";
  controller->RestartLevel(false);
  EXPECT_FALSE(view->IsVisible());
  runUntil(GameState::StartMenu);
  controller->BeginGame();
  controller->FinishLevel(true);
  EXPECT_FALSE(view->IsVisible()) << "a win is not a loss";
}

TEST_F(LoseViewTest, AWatchedReviveAdvancesPastTheLevelWithoutAnInterstitial) {
  size_t clicksBefore = clicks();
  tap("LoseRevive");
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore) << "the loss screen's buttons play no click";
  ASSERT_EQ(provider->pending, 1);

  provider->answer(true);
  EXPECT_EQ(model->Level, 1);
  EXPECT_EQ(model->State, GameState::Loading);
  EXPECT_FALSE(view->IsVisible());
  // The load has to run through to the start menu as well as begin.
  runUntil(GameState::StartMenu);
}

TEST_F(LoseViewTest, AReviveAdNotWatchedKeepsTheScreenAndItsButtons) {
  tap("LoseRevive");
  provider->answer(false);
  EXPECT_EQ(model->State, GameState::LevelFailed);
  EXPECT_EQ(model->Level, 0);
  EXPECT_TRUE(view->IsVisible());

  tap("LoseRevive");
  provider->answer(true);
  EXPECT_EQ(model->Level, 1) << "the screen asks again after a refused ad";
}

TEST_F(LoseViewTest, ADroppedRequestWaitsAndOneAnswerRevivesOnce) {
  provider->available = false;
  tap("LoseRevive");
  // With no ad available the request never reaches the provider, yet the screen goes on waiting
  // for an answer.
  EXPECT_EQ(provider->pending, 0);
  EXPECT_EQ(model->State, GameState::LevelFailed);

  // A second press once an ad is there: the screen still waits for one answer, not two.
  provider->available = true;
  // If each press left a wait of its own, the single answer would advance twice, to level 2.
  tap("LoseRevive");
  provider->answer(true);
  EXPECT_EQ(model->Level, 1);
}

TEST_F(LoseViewTest, NoThanksReloadsTheSameLevel) {
  size_t clicksBefore = clicks();
  tap("LoseNoThanks");
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore);
  EXPECT_EQ(model->State, GameState::Loading) << "the interstitial is refused, so the load begins at once";
  EXPECT_EQ(model->Level, 0);
}

// A skipped ad's answer comes a moment after the ad has left the screen; "No thanks" pressed in
// that moment may show an interstitial over the still shown screen, and the late answer must not
// revive the level the player chose to play again.
TEST_F(LoseViewTest, AnAnswerAfterNoThanksDoesNotRevive) {
  // Past the interstitial's pause, which began at boot.
  eng::ManualClock clock(eng::LocalClock::nowTicks() + 60 * eng::LocalClock::TicksPerSecond);
  provider->interstitialAvailable = true;
  tap("LoseRevive");
  tap("LoseNoThanks");
  ASSERT_GT(provider->pendingInterstitials, 0);
  provider->answer(true);
  EXPECT_EQ(model->Level, 0) << "revived after No thanks";
  provider->finishInterstitial();
  runUntil(GameState::StartMenu);
  EXPECT_EQ(model->Level, 0);
}

TEST_F(LoseViewTest, HidingStopsTheWaitSoALaterAnswerIsNotTaken) {
  // With no ad to play, the revive press leaves a wait open and nothing pending, and no thanks
  // then hides the screen in that state.
  provider->available = false;
  tap("LoseRevive");
  tap("LoseNoThanks");
  runUntil(GameState::StartMenu);

  // Some other request's ad ends: the hidden loss screen must not revive.
  provider->OnRewardedShown(true);
  // Level 1 here would mean that the wait had outlived the screen. The result is given through
  // OnRewardedShown because answer() asserts a pending request, and there is none.
  EXPECT_EQ(model->Level, 0);
  EXPECT_EQ(model->State, GameState::StartMenu);
}

}  // namespace
