/*
 * Turns the finish platform's payment into visible feedback. Before the first frame it subscribes
 * Paid to the FinishPlatform on the same object, and on destruction it takes that subscription
 * back. Each payment then runs three independent steps, popup, coin flight and score, and a step
 * whose target is absent is skipped without stopping the others.
 */
#include "game/scenery/PlatformPayFx.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/FinishPlatform.h"
#include "game/scenery/CoinFlight.h"
#include "game/scenery/DamagePopup.h"

const eng::TypeInfo& PlatformPayFx::staticType() {
  static const eng::TypeInfo& t = eng::describe<PlatformPayFx>("PlatformPayFx")
                                      .base<eng::Component>()
                                      .field<&PlatformPayFx::Popup>("Popup")
                                      .field<&PlatformPayFx::PopupOffset>("PopupOffset")
                                      .done();
  return t;
}

void PlatformPayFx::onBeforeFirstFrame() {
  auto* platform = object().get<FinishPlatform>();
  if (!platform) {
    eng::Log::warningf("PlatformPayFx on '{}': no FinishPlatform on the object; nothing to show", object().name());
    return;
  }
  platform->onPaidEvent.subscribe(this, &PlatformPayFx::Paid);
  subscribed_ = true;
}

void PlatformPayFx::onDestroyed() {
  // Set only once the subscription is made, so an object without a platform, or one destroyed
  // before its first frame, has nothing to undo.
  if (!subscribed_) return;
  if (auto* platform = object().get<FinishPlatform>()) platform->onPaidEvent.unsubscribe(this, &PlatformPayFx::Paid);
}

void PlatformPayFx::Paid(int32_t coins) {
  eng::World& w = eng::world();
  const eng::Vec3 at = object().position();
  // The popup goes into the level on its own: the platform breaks in this very frame.
  if (eng::SceneObject* tpl = Popup.get()) {
    // The offset is added along the world axes and does not turn with the platform: at (2, 0, 10)
    // the default offset starts the popup at (2, 0.6, 9).
    if (eng::SceneObject* copy = w.clone(*tpl, at + PopupOffset, eng::Quat(1, 0, 0, 0))) {
      // A template kept switched off in a scene clones switched off; the popup must show.
      copy->setActive(true);
      if (auto* popup = copy->get<DamagePopup>()) popup->Show(static_cast<float>(coins), false, false);
    }
  }
  if (CoinFlight* flight = w.find<CoinFlight>()) flight->Launch(at);
  // One point per payment, whatever the amount: 25 coins still add 1.
  if (auto* controller = w.find<GameController>(); controller && controller->GameModel()) controller->GameModel()->AddScore(1);
}
