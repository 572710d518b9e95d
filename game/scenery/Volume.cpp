#include "game/scenery/Volume.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

const eng::TypeInfo& Volume::staticType() {
  static const eng::TypeInfo& t = eng::describe<Volume>("Volume")
                                      .base<eng::Component>()
                                      .field<&Volume::Trigger>("Trigger")
                                      .field<&Volume::AlwaysDraw>("AlwaysDraw")
                                      .hidden<&Volume::bounds>("bounds")
                                      .property<&Volume::Bounds, &Volume::SetBounds>("Bounds")
                                      .done();
  return t;
}

void Volume::onBeforeFirstFrame() {
  if (!Trigger) return;
  auto* box = object().add<eng::BoxCollider>();
  box->setCenter(bounds.center);
  box->setSize(bounds.size);
  box->setTrigger(true);
}
