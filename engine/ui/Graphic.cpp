/*
 * Looks up a graphic's alpha, rectangle and canvas through the scene hierarchy at each call, so
 * nothing has to be refreshed when the object moves to another parent.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

const TypeInfo& Graphic::staticType() {
  static const TypeInfo& t =
      describe<Graphic>("Graphic").base<Component>().field<&Graphic::color>().field<&Graphic::raycastTarget>().done();
  return t;
}

float Graphic::effectiveAlpha() const { return color.a * CanvasGroup::alphaAt(object()); }

// Can be null, which Image checks before using it.
RectTransform* Graphic::rectTransform() const { return object().get<RectTransform>(); }

Canvas* Graphic::canvas() const { return object().getInParents<Canvas>(); }

}  // namespace eng
