#include "game/gameplay/GameplayTypes.h"

#include "engine/core/Layers.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/BlendSwitch.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/FallZone.h"
#include "game/gameplay/GameplayFinishTypes.h"
#include "game/gameplay/MultiplierGate.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/WallDestroyer.h"

void registerGameplayTypes() {
  eng::Layers::define(WallLayer, "Wall");
  BlendShape::staticType();
  BlendSwitch::staticType();
  PlayerController::staticType();
  MultiplierGate::staticType();
  WallDestroyer::staticType();
  Destroyable::staticType();
  FallZone::staticType();
  // The finish line, ropes and camera keep a list of their own.
  registerGameplayFinishTypes();
}
