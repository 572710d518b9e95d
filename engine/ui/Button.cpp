/*
 * Turns a pointer click into calls on the authored bindings and then the `clicked` event, provided
 * the button's flag, its active state and the canvas groups allow it.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

const TypeInfo& Button::staticType() {
  static const TypeInfo& t = describe<Button>("Button")
                                 .base<Component>()
                                 .field<&Button::interactable>()
                                 .field<&Button::onClick>()
                                 .method<&Button::click>("Click")
                                 .done();
  return t;
}

bool Button::isInteractable() const { return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(object()); }

void Button::click() {
  if (!isInteractable()) return;
  // A handler may destroy this button or change the list; run over a copy.
  Ref<Button> self(this);
  auto bindings = onClick;
  // Built before the loop, because a binding may destroy the button and its object's name with it.
  std::string caller = "button '" + object().name() + "'";
  for (const ClickBinding& b : bindings) b.invoke(caller);
  // `self` is empty once a binding has destroyed the button, and `clicked` is then gone too.
  if (self) clicked.raise();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace eng
