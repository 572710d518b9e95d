/*
 * Shows and hides a screen by switching its scene object on and off; both methods are virtual, so
 * a screen can extend them.
 */
#include "game/ui/protoui/ScreenBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"

const eng::TypeInfo& ScreenBase::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<ScreenBase>("ScreenBase").base<eng::Component>().method<&ScreenBase::Show>().method<&ScreenBase::Hide>().done();
  return t;
}

void ScreenBase::Show() { object().setActive(true); }

void ScreenBase::Hide() { object().setActive(false); }
