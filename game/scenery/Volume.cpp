/*
 * Turns the authored box into a trigger collider on the same object, once and only if Trigger is
 * set by then.
 */
#include "game/scenery/Volume.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/physics/BoxCollider.h"

const eng::TypeInfo& Volume::staticType() {
  static const eng::TypeInfo& t = eng::describe<Volume>("Volume")
                                      .base<eng::Component>()
                                      .field<&Volume::Trigger>()
                                      .field<&Volume::AlwaysDraw>()
                                      .hidden<&Volume::bounds>()
                                      .property<&Volume::Bounds, &Volume::SetBounds>()
                                      .done();
  return t;
}

void Volume::onBeforeFirstFrame() {
  if (!Trigger) return;
  // SetBounds only stores its value and does not come back here, so the box must be set before
  // this runs to shape the collider.
  auto* box = object().add<eng::BoxCollider>();
  box->setCenter(bounds.center);
  box->setSize(bounds.size);
  box->setTrigger(true);
}
