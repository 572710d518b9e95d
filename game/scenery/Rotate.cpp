/*
 * Turns the object by Speed times the frame time, so 90 degrees per second gives 9 degrees in a
 * 0.1 second frame.
 */
#include "game/scenery/Rotate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"

const eng::TypeInfo& Rotate::staticType() {
  static const eng::TypeInfo& t = eng::describe<Rotate>("Rotate").base<eng::Component>().field<&Rotate::Speed>().done();
  return t;
}

void Rotate::onFrame() { object().rotateLocal(Speed * eng::Time::frameTime()); }
