/*
 * Copies the button's interactable state into the group's alpha every frame, so an alpha set
 * elsewhere lasts only until the next onFrame; without both components it does nothing.
 */
#include "game/shop/ShopButtonDim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

const eng::TypeInfo& ShopButtonDim::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<ShopButtonDim>("ShopButtonDim").base<eng::Component>().field<&ShopButtonDim::DisabledAlpha>().done();
  return t;
}

void ShopButtonDim::onFrame() {
  auto* button = object().get<eng::Button>();
  auto* group = object().get<eng::CanvasGroup>();
  if (button && group) group->alpha = button->interactable ? 1.0f : DisabledAlpha;
}
