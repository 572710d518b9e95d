/*
 * Boots a scene of two screens, a loading cover and a start menu, and checks that they take turns
 * as the game state changes. The taps then show which element receives them: the full-screen panel
 * starts the level, and the shop button lying over it opens the shop instead. Each test boots
 * first, because find and tap work on the objects that the boot creates.
 */
#include "game/ui/StartView.h"

#include "ScreensFixture.h"
#include "game/ui/LoadingView.h"

namespace {

// The loading cover, and the start menu: a full-screen tap panel with the shop button over it.
const char* Menu = R"([
  {"name": "Loading", "components": [{"type": "LoadingView"}], "children": [{"name": "LoadingCover"}]},
  {"name": "Start", "id": "start", "components": [{"type": "StartView", "ShopButton": {"ref": "shop", "component": "Button"}}],
   "children": [{"name": "StartContent", "children": [
     {"name": "TapPanel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image"}, {"type": "StartScreenPanel"}]},
     {"name": "ShopButton", "id": "shop", "components": [{"type": "RectTransform", "anchoredPosition": [300, -700], "sizeDelta": [200, 200]},
       {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": "start", "component": "StartView"}, "method": "ShopButton_Clicked"}]}]}]}]}
])";

class StartViewTest : public test::ScreensFixture {};

TEST_F(StartViewTest, TheCoverShowsWhileLoadingAndTheMenuOnceTheLevelIsUp) {
  ASSERT_NO_FATAL_FAILURE(boot(Menu));
  auto* loading = find<LoadingView>();
  auto* start = find<StartView>();
  EXPECT_FALSE(loading->IsVisible());
  EXPECT_TRUE(start->IsVisible());

  controller->NextLevel(false);
  EXPECT_TRUE(loading->IsVisible());
  EXPECT_FALSE(start->IsVisible());
  // NextLevel only enters the loading state; the menu returns once the game has been run on to
  // StartMenu.
  runUntil(GameState::StartMenu);
  EXPECT_FALSE(loading->IsVisible());
  EXPECT_TRUE(start->IsVisible());
}

TEST_F(StartViewTest, ATapOnThePanelStartsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(boot(Menu));
  tap("TapPanel");
  EXPECT_EQ(model->State, GameState::Game);
  EXPECT_FALSE(find<StartView>()->IsVisible());
}

TEST_F(StartViewTest, TheShopButtonOpensTheShopInsteadOfStarting) {
  ASSERT_NO_FATAL_FAILURE(boot(Menu));
  // Both counts are taken after the boot, so only feedback from the tap itself could change them,
  // and this button must add none.
  size_t clicksBefore = clicks();
  size_t hapticsBefore = haptics().size();
  tap("ShopButton");
  EXPECT_EQ(model->State, GameState::Shop);
  EXPECT_EQ(clicks(), clicksBefore);
  EXPECT_EQ(haptics().size(), hapticsBefore);
}

}  // namespace
