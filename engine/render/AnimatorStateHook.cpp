/*
 * Registers the hook's reflected description: Component as its base and the state name as a field.
 */
#include "engine/render/AnimatorStateHook.h"

#include "engine/core/Type.h"

namespace eng {

const TypeInfo& AnimatorStateHook::staticType() {
  static const TypeInfo& t =
      describe<AnimatorStateHook>("AnimatorStateHook").base<Component>().field<&AnimatorStateHook::state>().done();
  return t;
}

}  // namespace eng
