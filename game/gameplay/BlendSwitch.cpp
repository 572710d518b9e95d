/*
 * Switches its target component by the blend value that BlendShape::ApplyBlending hands to
 * followers.
 */
#include "game/gameplay/BlendSwitch.h"

#include "engine/core/Type.h"

const eng::TypeInfo& BlendSwitch::staticType() {
  static const eng::TypeInfo& t = eng::describe<BlendSwitch>("BlendSwitch")
                                      .base<eng::Component>()
                                      .field<&BlendSwitch::target>()
                                      .field<&BlendSwitch::from>()
                                      .done();
  return t;
}

void BlendSwitch::OnShapeBlendChanged(float value01) {
  // With from at 0.5, 0.5 switches on and 0.49 off.
  if (eng::Component* c = target.get()) c->setEnabled(value01 >= from);
}
