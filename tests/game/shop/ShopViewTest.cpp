/*
 * A single test takes the shop screen from hidden at boot, through open, to closed by its button,
 * checking the view's visibility against the model's state on the way.
 */
#include "game/shop/ShopView.h"

#include <gtest/gtest.h>

#include "ShopFixture.h"

namespace {

class ShopViewTest : public test::ShopFixture {};

TEST_F(ShopViewTest, ShowsInTheShopStateOnlyAndClosesToTheStartMenu) {
  addItems(2, 2);
  bootShop();
  auto* view = find<ShopView>();
  EXPECT_FALSE(view->IsVisible());
  openShop();
  EXPECT_TRUE(view->IsVisible());
  // Both counts are taken after opening, so the checks below measure the closing tap alone.
  size_t clicksBefore = clicks();
  size_t hapticsBefore = haptics().size();
  tapAt(object("CloseButton"));
  EXPECT_EQ(model->State, GameState::StartMenu);
  EXPECT_FALSE(view->IsVisible());
  ASSERT_EQ(haptics().size(), hapticsBefore + 1);
  EXPECT_EQ(haptics().back(), success());
  EXPECT_EQ(clicks(), clicksBefore + 1);
  model->BeginGame();
  EXPECT_FALSE(view->IsVisible());
}

}  // namespace
