#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace eng {

const TypeInfo& RectTransform::staticType() {
  static const TypeInfo& t = describe<RectTransform>("RectTransform")
                                 .base<Component>()
                                 .field<&RectTransform::anchorMin>()
                                 .field<&RectTransform::anchorMax>()
                                 .field<&RectTransform::pivot>()
                                 .field<&RectTransform::anchoredPosition>()
                                 .field<&RectTransform::sizeDelta>()
                                 .done();
  return t;
}

namespace {

/// The frame of a canvas: origin at its lower-left corner, unscaled, the whole canvas.
RectTransform::Placement canvasPlacement(const Canvas* canvas) {
  RectTransform::Placement p;
  // Without a canvas an element is laid out in screen pixels, which keeps stray elements usable.
  Vec2 size = canvas ? canvas->size() : world().input().screenSize();
  p.local = {0, 0, size.x, size.y};
  return p;
}

/// The placement that children of this object are laid out in, walking up past objects without a
/// rectangle transform.
RectTransform::Placement parentPlacement(const SceneObject& object) {
  for (const SceneObject* o = object.parent(); o; o = o->parent()) {
    if (auto* rt = o->get<RectTransform>()) return rt->placement();
    if (auto* c = o->get<Canvas>()) return canvasPlacement(c);
  }
  return canvasPlacement(nullptr);
}

}  // namespace

RectTransform::Placement RectTransform::placement() const {
  const SceneObject& self = object();
  if (const Canvas* c = self.get<Canvas>()) {
    // The canvas object spans the canvas whatever its fields say; its pivot still names local (0, 0).
    Placement root = canvasPlacement(c);
    Vec2 size = root.local.size();
    root.origin = pivot * size;
    root.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return root;
  }
  Placement parent = parentPlacement(self);
  const Rect& p = parent.local;
  Vec2 span = p.size() * (anchorMax - anchorMin);
  Vec2 size = span + sizeDelta;
  Vec2 reference = p.min() + p.size() * anchorMin + span * pivot;
  Vec3 offset = self.localPosition();
  Vec2 pivotInParent = reference + anchoredPosition + Vec2(offset.x, offset.y);
  Vec3 scale = self.localScale();

  Placement out;
  out.origin = parent.origin + parent.scale * pivotInParent;
  out.scale = parent.scale * Vec2(scale.x, scale.y);
  out.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return out;
}

Rect RectTransform::rect() const { return placement().local; }

Rect RectTransform::worldRect() const {
  Placement p = placement();
  return Rect::fromCorners(p.origin + p.scale * p.local.min(), p.origin + p.scale * p.local.max());
}

Rect RectTransform::screenRect() const {
  Rect w = worldRect();
  const Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.0f;
  return {w.x * s, w.y * s, w.width * s, w.height * s};
}

Canvas* RectTransform::canvas() const { return object().getInParents<Canvas>(); }

void RectTransform::setSize(const Vec2& size) {
  Placement parent = parentPlacement(object());
  sizeDelta = size - parent.local.size() * (anchorMax - anchorMin);
}

}  // namespace eng
