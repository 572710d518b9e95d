/*
 * Takes the model from the game controller once, before the first frame, then writes its score to
 * the label as decimal text each frame. With no model or no label, a frame changes nothing.
 */
#include "game/scenery/GameScore.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& GameScore::staticType() {
  static const eng::TypeInfo& t = eng::describe<GameScore>("GameScore").base<eng::Component>().field<&GameScore::Model>().done();
  return t;
}

void GameScore::onBeforeFirstFrame() {
  GameController* controller = eng::world().find<GameController>();
  if (!controller) {
    eng::Log::errorf("GameScore on '{}': no game controller in the loaded scenes; the score is not shown", object().name());
    return;
  }
  Model = controller->GameModel();
}

void GameScore::onFrame() {
  // Looked up anew each frame, so no pointer to a removed label is kept.
  eng::Text* label = object().get<eng::Text>();
  if (Model && label) label->text = std::to_string(Model->Score);
}
