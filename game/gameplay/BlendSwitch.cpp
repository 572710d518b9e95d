#include "game/gameplay/BlendSwitch.h"

const eng::TypeInfo& BlendSwitch::staticType() {
  static const eng::TypeInfo& t = eng::describe<BlendSwitch>("BlendSwitch")
                                      .base<eng::Component>()
                                      .field<&BlendSwitch::target>("target")
                                      .field<&BlendSwitch::from>("from")
                                      .done();
  return t;
}

void BlendSwitch::OnShapeBlendChanged(float value01) {
  if (eng::Component* c = target.get()) c->setEnabled(value01 >= from);
}
