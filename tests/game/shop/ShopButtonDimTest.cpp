/*
 * Checks that the canvas group's alpha follows the button's interactable flag down and up again.
 */
#include "game/shop/ShopButtonDim.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

class ShopButtonDimTest : public test::EngineFixture {};

TEST_F(ShopButtonDimTest, FadesTheButtonWhileItCannotBePressed) {
  eng::SceneObject* o = world_->createObject("Button");
  auto* button = o->add<eng::Button>();
  auto* group = o->add<eng::CanvasGroup>();
  o->add<ShopButtonDim>()->DisabledAlpha = 0.3f;
  button->interactable = false;
  frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 0.3f);
  button->interactable = true;
  // The alpha is updated as frames run, so a change of the flag shows after the next one.
  frames(1);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

}  // namespace
