/*
 * Registers the component and its one field, blend, for reflection.
 */
#include "game/devtools/BotHint.h"

#include "engine/core/Type.h"

const eng::TypeInfo& BotHint::staticType() {
  static const eng::TypeInfo& t = eng::describe<BotHint>("BotHint").base<eng::Component>().field<&BotHint::blend>().done();
  return t;
}
