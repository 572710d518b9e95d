#include "engine/ui/RectMask.h"

namespace eng {

const TypeInfo& RectMask::staticType() {
  static const TypeInfo& t = describe<RectMask>("RectMask").base<Component>().done();
  return t;
}

}  // namespace eng
