#include "game/scenery/LocalMoveFx.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"

const eng::TypeInfo& LocalMoveFx::staticType() {
  static const eng::TypeInfo& t = eng::describe<LocalMoveFx>("LocalMoveFx")
                                      .base<eng::Component>()
                                      .field<&LocalMoveFx::Duration>()
                                      .field<&LocalMoveFx::Delay>()
                                      .field<&LocalMoveFx::Offset>()
                                      .done();
  return t;
}

// The world forward onto the local position, as the effect always worked: under a turned or
// scaled parent the step is not along the object's own forward.
void LocalMoveFx::onEnabled() {
  eng::SceneObject& o = object();
  o.setLocalPosition(o.localPosition() + o.forward() * Distance);
}
