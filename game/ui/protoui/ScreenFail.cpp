/*
 * Writes the reason to the label, if one is set, then activates the screen through the inherited
 * virtual Show().
 */
#include "game/ui/protoui/ScreenFail.h"

#include "engine/core/Type.h"

const eng::TypeInfo& ScreenFail::staticType() {
  static const eng::TypeInfo& t = eng::describe<ScreenFail>("ScreenFail").base<ScreenBase>().field<&ScreenFail::reasonText>().done();
  return t;
}

void ScreenFail::Show(const std::string& reason) {
  if (eng::Text* label = reasonText.get()) label->text = reason;
  Show();
}
