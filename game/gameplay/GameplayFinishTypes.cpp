/*
 * Registers a set of component types by calling their staticType functions for the side effect.
 * LevelController is registered here but does not appear in the list that gameplayTypes returns.
 */
#include "game/gameplay/GameplayFinishTypes.h"

#include "game/flow/LevelController.h"
#include "game/gameplay/AnimationCurve.h"
#include "game/gameplay/CameraFacingBillboard.h"
#include "game/gameplay/CameraFollower.h"
#include "game/gameplay/DynamicShapeRope.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/FinishPlatform.h"
#include "game/gameplay/Rope.h"

void registerGameplayFinishTypes() {
  AnimationCurve::Key::staticType();
  AnimationCurve::staticType();
  FinishPlatform::staticType();
  Finish::staticType();
  Rope::staticType();
  DynamicShapeRope::staticType();
  CameraFollower::staticType();
  CameraFacingBillboard::staticType();
  LevelController::staticType();
}
