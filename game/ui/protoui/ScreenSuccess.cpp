/*
 * Formats the level number into the label, if one is set, then activates the screen through the
 * inherited Show() without arguments.
 */
#include "game/ui/protoui/ScreenSuccess.h"

#include <fmt/format.h>

#include "engine/core/Type.h"

const eng::TypeInfo& ScreenSuccess::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<ScreenSuccess>("ScreenSuccess").base<ScreenBase>().field<&ScreenSuccess::levelText>().done();
  return t;
}

void ScreenSuccess::Show(int32_t level) {
  if (eng::Text* label = levelText.get()) label->text = fmt::format("Level {0}", level);
  Show();
}
