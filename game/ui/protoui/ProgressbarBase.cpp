/*
 * Registers the abstract progress bar type, which concrete bars name as their reflected base.
 */
#include "game/ui/protoui/ProgressbarBase.h"

#include "engine/core/Type.h"

const eng::TypeInfo& ProgressbarBase::staticType() {
  static const eng::TypeInfo& t = eng::describe<ProgressbarBase>("ProgressbarBase").base<eng::Component>().done();
  return t;
}
