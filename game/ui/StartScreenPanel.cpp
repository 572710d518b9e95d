/*
 * Turns a touch on the panel into the start of the level, on press rather than release. The
 * controller is looked up at each press, and without one the press only logs an error.
 */
#include "game/ui/StartScreenPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"

const eng::TypeInfo& StartScreenPanel::staticType() {
  static const eng::TypeInfo& t = eng::describe<StartScreenPanel>("StartScreenPanel").base<eng::Component>().done();
  return t;
}

void StartScreenPanel::onPointerDown(const eng::PointerEvent&) {
  if (GameController* controller = eng::world().find<GameController>()) controller->BeginGame();
  else eng::Log::errorf("StartScreenPanel on '{}': no GameController in the loaded scenes; the level cannot start", object().name());
}
