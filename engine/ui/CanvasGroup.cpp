/*
 * Answers what canvas groups do to an object by walking from the object itself up to the root and
 * folding in each active group it meets. Nothing is cached, so a query costs a full walk and a
 * changed group shows at the next one.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"

namespace eng {

const TypeInfo& CanvasGroup::staticType() {
  static const TypeInfo& t = describe<CanvasGroup>("CanvasGroup")
                                 .base<Component>()
                                 .field<&CanvasGroup::alpha>()
                                 .field<&CanvasGroup::interactable>()
                                 .field<&CanvasGroup::blocksRaycasts>()
                                 .done();
  return t;
}

namespace {
template <class F>
void eachGroup(const SceneObject& object, F&& f) {
  for (const SceneObject* o = &object; o; o = o->parent())
    for (CanvasGroup* g : o->getAll<CanvasGroup>())
      if (g->isActiveAndEnabled()) f(*g);
}
}  // namespace

float CanvasGroup::alphaAt(const SceneObject& object) {
  float a = 1;
  // With no group above, the 1 is left as it is; 0.5 inside 0.8 gives 0.4.
  eachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
  bool on = true;
  eachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
  bool on = true;
  eachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace eng
