#include "game/core/HyperUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "game/core/HyperView.h"

const eng::TypeInfo& HyperUI::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperUI>("HyperUI").base<eng::Component>().method<&HyperUI::HideAllViews>().done();
  return t;
}

void HyperUI::HideAllViews() {
  // Collected before the first Hide: hiding a view switches off its content, and the nested views
  // inside it must still be hidden too.
  for (HyperView* view : object().getAllInChildren<HyperView>()) view->Hide();
}
