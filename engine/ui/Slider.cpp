/*
 * Turns a press or drag along the rectangle into a value, and the value into anchors of the fill
 * and handle. Pointer hooks and public setters all end in set, which constrains, stores, redraws
 * and only then raises the event, so a listener finds the visuals already in step. Creation brings
 * an authored value into range without raising anything.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

const TypeInfo& Slider::staticType() {
  static const TypeInfo& t = describe<Slider>("Slider")
                                 .base<Component>()
                                 .field<&Slider::interactable>()
                                 .field<&Slider::wholeNumbers>()
                                 .field<&Slider::direction>()
                                 .field<&Slider::fillRect>()
                                 .field<&Slider::handleRect>()
                                 .hidden<&Slider::min_>("minValue")
                                 .hidden<&Slider::max_>("maxValue")
                                 .hidden<&Slider::value_>("value")
                                 .done();
  return t;
}

float Slider::constrain(float v) const {
  // An authored range given the wrong way round still clamps into it.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero, so they count as the start. Reversed ends need no special
  // case: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  if (max_ == min_) return 0;
  return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::set(float v, bool notify) {
  v = constrain(v);
  // A drag that rounds to the same whole number ends here and raises no event.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (notify) valueChanged.raise(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
  // set returns early when the value still fits, yet its place has moved: 5 in 0..10 lies at 0.5,
  // in -10..10 at 0.75.
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
  updateVisuals();
}

bool Slider::isInteractable() const { return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(object()); }

void Slider::onCreated() {
  value_ = constrain(value_);
  updateVisuals();
}

void Slider::onPointerDown(const PointerEvent& event) { setFromScreen(event.position); }
void Slider::onDrag(const PointerEvent& event) { setFromScreen(event.position); }

void Slider::setFromScreen(const Vec2& point) {
  if (!isInteractable()) return;
  const RectTransform* rt = object().get<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float length = horizontal ? r.width : r.height;
  if (length <= 0) return;
  float t = clamp01(horizontal ? (point.x - r.x) / length : (point.y - r.y) / length);
  // t was measured from the left or bottom edge. With RightToLeft over 0..10, a press 30% from the
  // left gives t = 0.7 and the value 7.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  setValue(min_ + (max_ - min_) * t);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = fillRect.get()) {
    // A reversed fill grows from the far end: t = 0.25 spans the anchors 0.75 to 1, with the
    // handle at 0.75.
    fill->anchorMin[axis] = reversed ? 1 - t : 0;
    fill->anchorMax[axis] = reversed ? 1 : t;
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

}  // namespace eng
