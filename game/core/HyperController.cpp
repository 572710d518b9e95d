/*
 * Builds the controller base's reflection table once, on the first call.
 */
#include "game/core/HyperController.h"

#include "engine/core/Type.h"

const eng::TypeInfo& HyperController::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperController>("HyperController").base<eng::Component>().done();
  return t;
}
