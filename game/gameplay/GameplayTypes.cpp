/*
 * Registers the shape gameplay types and names the wall layer. Building the type list is what
 * registers the types: filling it calls each staticType, which describes its class. The list and
 * the tables are function-local statics, so the work happens on the first call and later calls
 * return the same objects.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/core/Layers.h"
#include "engine/core/Type.h"
#include "game/gameplay/AnimationCurve.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/BlendSwitch.h"
#include "game/gameplay/CameraFacingBillboard.h"
#include "game/gameplay/CameraFollower.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/DynamicShapeRope.h"
#include "game/gameplay/FallZone.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/FinishPlatform.h"
#include "game/gameplay/MultiplierGate.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Rope.h"
#include "game/gameplay/WallDestroyer.h"

// The entries point at tables that live as long as the program, so callers may keep them. A new
// gameplay component has to be added here to be both registered and listed; the order of the
// entries is the order of registration.
const std::vector<const eng::TypeInfo*>& gameplayTypes() {
  static const std::vector<const eng::TypeInfo*> types{&BlendShape::staticType(),
                                                       &BlendSwitch::staticType(),
                                                       &PlayerController::staticType(),
                                                       &MultiplierGate::staticType(),
                                                       &WallDestroyer::staticType(),
                                                       &Destroyable::staticType(),
                                                       &FallZone::staticType(),
                                                       &AnimationCurve::Key::staticType(),
                                                       &AnimationCurve::staticType(),
                                                       &FinishPlatform::staticType(),
                                                       &Finish::staticType(),
                                                       &Rope::staticType(),
                                                       &DynamicShapeRope::staticType(),
                                                       &CameraFollower::staticType(),
                                                       &CameraFacingBillboard::staticType()};
  return types;
}

void registerGameplayTypes() {
  eng::Layers::define(WallLayer, "Wall");
  // Called for its effect alone: the first call builds the list and with it the tables, so the
  // result is not needed.
  gameplayTypes();
}
