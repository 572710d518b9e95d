/*
 * Describes the marker component to the reflection system, without fields or methods.
 */
#include "game/ui/SingleClick.h"

#include "engine/core/Type.h"

const eng::TypeInfo& SingleClick::staticType() {
  static const eng::TypeInfo& t = eng::describe<SingleClick>("SingleClick").base<eng::Component>().done();
  return t;
}
