#include "game/scenery/SceneryTypes.h"

#include "game/scenery/DamagePopup.h"
#include "game/scenery/FadeInFx.h"
#include "game/scenery/GameScore.h"
#include "game/scenery/GrassRenderer.h"
#include "game/scenery/ItemLookApplier.h"
#include "game/scenery/LocalMoveFx.h"
#include "game/scenery/MaterialBlink.h"
#include "game/scenery/MaterialColor.h"
#include "game/scenery/Popup.h"
#include "game/scenery/RandomAnimatorParam.h"
#include "game/scenery/Rotate.h"
#include "game/scenery/SkySetter.h"
#include "game/scenery/Volume.h"

void registerSceneryTypes() {
  GrassRenderer::staticType();
  SkySetter::staticType();
  Rotate::staticType();
  MaterialBlink::staticType();
  MaterialColor::staticType();
  FadeInFx::staticType();
  LocalMoveFx::staticType();
  Popup::staticType();
  DamagePopup::staticType();
  RandomAnimatorParam::staticType();
  GameScore::staticType();
  Volume::staticType();
  ItemLookApplier::staticType();
}
