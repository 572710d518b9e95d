#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class TypeInfo;

/// One authored entry of a click list: a component and the name of one of its reflected methods
/// without arguments. In a scene: {"target": {"ref": "id", "component": "Type"}, "method": "Name"}.
struct ClickBinding {
  static const TypeInfo& staticType();

  Ref<Component> target;
  std::string method;

  /// Calls the method; an unset target, a method the target's type does not have or a method that
  /// throws is logged (naming the caller), a destroyed target is skipped quietly.
  void invoke(std::string_view caller) const;
};

}  // namespace eng
