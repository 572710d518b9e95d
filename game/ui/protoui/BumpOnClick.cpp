/*
 * Enlarges an object while the pointer holds it and restores it on release or when it is disabled.
 * Each change starts from the scale stored before the first frame, so repeated presses do not add
 * up: at 1.4, a size of 1 becomes 1.4 every time, not 1.96.
 */
#include "game/ui/protoui/BumpOnClick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"

const eng::TypeInfo& BumpOnClick::staticType() {
  static const eng::TypeInfo& t = eng::describe<BumpOnClick>("BumpOnClick")
                                      .base<eng::Component>()
                                      .field<&BumpOnClick::Scale>()
                                      .field<&BumpOnClick::DownScale>()
                                      .field<&BumpOnClick::Duration>()
                                      .field<&BumpOnClick::Easing>()
                                      .field<&BumpOnClick::localScale>()
                                      .done();
  return t;
}

void BumpOnClick::onBeforeFirstFrame() { localScale = object().localScale(); }

void BumpOnClick::onPointerDown(const eng::PointerEvent&) {
  pressed_ = true;
  object().setLocalScale(localScale * DownScale);
}

void BumpOnClick::onPointerUp(const eng::PointerEvent&) {
  pressed_ = false;
  object().setLocalScale(localScale);
}

void BumpOnClick::onDisabled() {
  // Without a press in progress the scale is left alone, so disabling does not overwrite a size
  // set elsewhere.
  if (!pressed_) return;
  pressed_ = false;
  object().setLocalScale(localScale);
}
