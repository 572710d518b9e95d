#pragma once
#include <memory>
#include <string>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/HapticType.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/FinishPlatform.h"
#include "game/gameplay/GameplayTypes.h"

namespace gameplay_test {

/// The gameplay world plus a game controller with its model in state Game, as during play.
class FinishLineTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    registerGameCoreTypes();
    registerFlowTypes();
    registerGameplayTypes();
    model = std::make_shared<GameModel>();
    model->setAssetName("GameModel");
    world_->assets().put("GameModel", model);
    world_->loadSceneFromText(
        R"({"objects": [{"name": "Game", "components": [{"type": "GameController", "gameModel": "GameModel"}]}]})", "Boot");
    model->BeginGame();
    // Test scenes have no level loader; the controller's complaint about it is expected.
    frames(1);
    log.clear();
  }

  /// A static platform box (4 × 0.4 × 4) at that height, with its label.
  FinishPlatform* platform(const std::string& name, float y) {
    eng::SceneObject* o = box(name, {0, y, 0}, {4, 0.4f, 4});
    o->setActive(false);
    eng::SceneObject* label = world_->createObject("Label", o);
    auto* p = o->add<FinishPlatform>();
    p->textField = label->add<eng::Text>();
    o->setActive(true);
    return p;
  }

  /// Objects named so in the loaded scenes.
  int count(const std::string& name) const {
    int n = 0;
    for (eng::Scene* s : world_->sceneList())
      for (eng::SceneObject* o : s->allObjects())
        if (o->name() == name && !o->isBeingDestroyed()) ++n;
    return n;
  }

  eng::LogCapture log;
  std::shared_ptr<GameModel> model;
};

}  // namespace gameplay_test
