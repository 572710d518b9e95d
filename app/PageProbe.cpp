/*
 * Builds a JSON snapshot of the running game from the world's current objects, changing nothing in
 * it. Rectangles all go through one helper, so the screen, the safe area and the buttons share one
 * layout.
 */
#include "app/PageProbe.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/Json.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

namespace {

// The order is x, y, width, height; a reader of the JSON depends on it.
eng::Json rectJson(const eng::Rect& r) {
  eng::Json a = eng::Json::array();
  for (float v : {r.x, r.y, r.width, r.height}) a.push(double(v));
  return a;
}

}  // namespace

std::string pageProbe(eng::World& world) {
  eng::Json out = eng::Json::object();
  // Before a controller with a model exists, the state, level and money keys are left out rather
  // than given empty values.
  if (auto* controller = world.find<GameController>(); controller && controller->GameModel()) {
    const GameModel& model = *controller->GameModel();
    out.set("state", eng::FieldTraits<GameState>::nameOf(model.State));
    out.set("level", model.DisplayLevel());
    out.set("money", model.Money);
  }
  eng::Vec2 size = eng::Screen::size();
  out.set("screen", rectJson(eng::Rect(0, 0, size.x, size.y)));
  out.set("safeArea", rectJson(eng::Screen::safeArea()));
  eng::Json buttons = eng::Json::object();
  for (eng::Button* b : world.findAll<eng::Button>()) {
    auto* rect = b->object().get<eng::RectTransform>();
    // A button that is shown but can't be pressed stays in the list with interactable false; only
    // inactive ones and those without a rectangle are dropped.
    if (!rect || !b->isActiveAndEnabled()) continue;
    eng::Json j = eng::Json::object();
    j.set("rect", rectJson(rect->screenRect()));
    j.set("interactable", b->isInteractable());
    buttons.set(b->object().name(), std::move(j));
  }
  out.set("buttons", std::move(buttons));
  return out.dump();
}
