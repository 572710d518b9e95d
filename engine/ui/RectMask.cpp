/*
 * Registers the mask as a component without fields of its own.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Type.h"

namespace eng {

const TypeInfo& RectMask::staticType() {
  static const TypeInfo& t = describe<RectMask>("RectMask").base<Component>().done();
  return t;
}

}  // namespace eng
