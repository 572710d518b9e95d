/*
 * Calls each tool's staticType() once, which builds its function-local table at a known moment.
 */
#include "game/devtools/DevtoolsTypes.h"

#include "game/devtools/BotHint.h"
#include "game/devtools/ConsoleSlider.h"
#include "game/devtools/TextReflect.h"
#include "game/devtools/UAConsole.h"

void registerDevtoolsTypes() {
  UAConsole::staticType();
  ConsoleSlider::staticType();
  TextReflect::staticType();
  BotHint::staticType();
}
