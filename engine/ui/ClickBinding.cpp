#include "engine/ui/ClickBinding.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace eng {

const TypeInfo& ClickBinding::staticType() {
  static const TypeInfo& t =
      describe<ClickBinding>("ClickBinding").field<&ClickBinding::target>().field<&ClickBinding::method>().done();
  return t;
}

void ClickBinding::invoke(std::string_view caller) const {
  Component* c = target.get();
  if (!c) {
    if (!target.isSet()) Log::errorf("{}: a click entry has no target (method '{}')", caller, method);
    return;
  }
  const TypeInfo& type = c->type();
  const MethodInfo* m = type.method(method);
  if (!m) {
    Log::errorf("{}: {} has no method '{}' to call on click", caller, type.name(), method);
    return;
  }
  // A failing entry ends only itself, as a failing hook does: a tap must not end the program, and
  // the rest of the list still runs.
  try {
    m->invoke(type.view(c).ptr);
  } catch (const std::exception& e) {
    Log::errorf("{}: {}.{} failed: {}", caller, type.name(), method, e.what());
  }
}

}  // namespace eng
