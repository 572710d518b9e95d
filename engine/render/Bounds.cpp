/*
 * Describes the box to reflection as two fields, centre then size.
 */
#include "engine/render/Bounds.h"

#include "engine/core/Type.h"

namespace eng {

const TypeInfo& Bounds::staticType() {
  static const TypeInfo& t = describe<Bounds>("Bounds").field<&Bounds::center>().field<&Bounds::size>().done();
  return t;
}

}  // namespace eng
