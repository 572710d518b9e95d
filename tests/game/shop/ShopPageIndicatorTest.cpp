/*
 * Checks that the page dots follow the scroll: the indicator colours its child images by the page
 * in view.
 */
#include "game/shop/ShopPageIndicator.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class ShopPageIndicatorTest : public test::EngineFixture {};

TEST_F(ShopPageIndicatorTest, TheDotOfThePageInViewStandsOut) {
  eng::SceneObject* viewport = world_->createObject("Viewport");
  viewport->add<eng::RectTransform>();
  eng::SceneObject* pages = world_->createObject("Pages", viewport);
  auto* scroll = viewport->add<eng::PagedScroll>();
  scroll->content = pages->add<eng::RectTransform>();
  scroll->slideSeconds = 0;
  eng::SceneObject* dots = world_->createObject("Dots");
  auto* indicator = dots->add<ShopPageIndicator>();
  // The link is one way: the indicator reads the scroll's page, and the scroll knows nothing of
  // the dots.
  indicator->Scroll = scroll;
  std::vector<eng::Image*> images;
  // Pages and dots are made in pairs, so dot i stands for page i.
  for (int i = 0; i < 3; ++i) {
    world_->createObject("Page", pages)->add<eng::RectTransform>();
    images.push_back(world_->createObject("Dot", dots)->add<eng::Image>());
  }
  // Page 1 is the middle one, so a dot left idle on either side shows up as well. The frame lets
  // the indicator recolour.
  scroll->goToPage(1);
  frames(1);
  EXPECT_EQ(images[0]->color, indicator->IdleColor);
  EXPECT_EQ(images[1]->color, indicator->ActiveColor);
  EXPECT_EQ(images[2]->color, indicator->IdleColor);
}

}  // namespace
