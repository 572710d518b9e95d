/*
 * Switches a level mark's two images on or off independently, skipping an image whose reference is
 * empty; WorldProgressBarView calls this on each mark it clones, and two false flags leave both
 * images disabled.
 */
#include "game/ui/WorldMarker.h"

#include "engine/core/Type.h"

const eng::TypeInfo& WorldMarker::staticType() {
  static const eng::TypeInfo& t = eng::describe<WorldMarker>("WorldMarker")
                                      .base<eng::Component>()
                                      .field<&WorldMarker::Active>()
                                      .field<&WorldMarker::Finished>()
                                      .done();
  return t;
}

void WorldMarker::SetStatus(bool active, bool finished) {
  if (eng::Image* mark = Active.get()) mark->setEnabled(active);
  if (eng::Image* mark = Finished.get()) mark->setEnabled(finished);
}
