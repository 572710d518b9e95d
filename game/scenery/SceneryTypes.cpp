/*
 * Gathers the type tables of the scenery components in one list, built on the first call. Filling
 * it calls staticType() on each listed class, and that is all the registration there is;
 * registerSceneryTypes just triggers it, and repeated calls add nothing.
 */
#include "game/scenery/SceneryTypes.h"

#include "engine/core/Type.h"
#include "game/scenery/AnimatorSpin.h"
#include "game/scenery/CoinFlight.h"
#include "game/scenery/DamagePopup.h"
#include "game/scenery/FadeInFx.h"
#include "game/scenery/GameScore.h"
#include "game/scenery/GrassRenderer.h"
#include "game/scenery/ItemLookApplier.h"
#include "game/scenery/LocalMoveFx.h"
#include "game/scenery/MaterialBlink.h"
#include "game/scenery/MaterialColor.h"
#include "game/scenery/PlatformPayFx.h"
#include "game/scenery/Popup.h"
#include "game/scenery/RandomAnimatorParam.h"
#include "game/scenery/Rotate.h"
#include "game/scenery/SkySetter.h"
#include "game/scenery/Volume.h"

const std::vector<const eng::TypeInfo*>& sceneryTypes() {
  // A braced list is evaluated left to right, so the order written here is the order of the calls.
  // A new component needs an entry here to be covered by registerSceneryTypes.
  static const std::vector<const eng::TypeInfo*> types{
      &GrassRenderer::staticType(),       &SkySetter::staticType(),     &Rotate::staticType(),
      &MaterialBlink::staticType(),       &MaterialColor::staticType(), &FadeInFx::staticType(),
      &LocalMoveFx::staticType(),         &Popup::staticType(),         &DamagePopup::staticType(),
      &RandomAnimatorParam::staticType(), &GameScore::staticType(),     &Volume::staticType(),
      &ItemLookApplier::staticType(),     &CoinFlight::staticType(),    &PlatformPayFx::staticType(),
      &AnimatorSpin::staticType()};
  return types;
}

void registerSceneryTypes() { sceneryTypes(); }
