#include "game/ui/protoui/BumpOnClick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"

const eng::TypeInfo& BumpOnClick::staticType() {
  static const eng::TypeInfo& t = eng::describe<BumpOnClick>("BumpOnClick")
                                      .base<eng::Component>()
                                      .field<&BumpOnClick::Scale>("Scale")
                                      .field<&BumpOnClick::DownScale>("DownScale")
                                      .field<&BumpOnClick::Duration>("Duration")
                                      .field<&BumpOnClick::Easing>("Easing")
                                      .field<&BumpOnClick::localScale>("localScale")
                                      .done();
  return t;
}

void BumpOnClick::onBeforeFirstFrame() { localScale = object().localScale(); }

void BumpOnClick::onPointerDown(const eng::PointerEvent&) { object().setLocalScale(localScale * DownScale); }

void BumpOnClick::onPointerUp(const eng::PointerEvent&) { object().setLocalScale(localScale); }
