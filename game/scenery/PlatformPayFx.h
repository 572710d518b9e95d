#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

/// What a player sees when the finish platform on its object pays: the coins pop up over it as a
/// number, fly to the coin counter (the HUD's CoinFlight), and the level's score counts one more
/// shape brought home.
class PlatformPayFx : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Template of the number that pops up (a DamagePopup); optional.
  eng::Ref<eng::SceneObject> Popup;
  /// World units from the platform to where the popup starts.
  eng::Vec3 PopupOffset{0, 0.6f, -1.0f};

  void onBeforeFirstFrame() override;
  void onDestroyed() override;

  /// The platform paid `coins`.
  void Paid(int32_t coins);

 private:
  bool subscribed_ = false;
};
