#include "game/gameplay/FinishPlatform.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/HyperCore.h"
#include "game/flow/GameController.h"
#include "game/gameplay/IFinishable.h"
#include "game/util/SceneObjectEx.h"

const eng::TypeInfo& FinishPlatform::staticType() {
  using Getter = float (FinishPlatform::*)() const;
  using Setter = void (FinishPlatform::*)(float);
  static const eng::TypeInfo& t =
      eng::describe<FinishPlatform>("FinishPlatform")
          .base<eng::Component>()
          .field<&FinishPlatform::addCoins>()
          .field<&FinishPlatform::textField>()
          .property<static_cast<Getter>(&FinishPlatform::destroyDelay), static_cast<Setter>(&FinishPlatform::destroyDelay)>(
              "destroyDelay")
          .field<&FinishPlatform::fxPrefabDestroy>()
          .field<&FinishPlatform::coinSound>()
          .field<&FinishPlatform::gameController>()
          .field<&FinishPlatform::triggered>()
          .field<&FinishPlatform::coins>()
          .done();
  return t;
}

void FinishPlatform::SetCoinsCount(int32_t count) {
  coins = count;
  if (eng::Text* label = textField.get()) label->text = fmt::format("<sprite=0>{0}", count);
}

void FinishPlatform::onCreated() {
  gameController = eng::world().find<::GameController>();
  if (!gameController) eng::Log::warningf("FinishPlatform on '{}' found no GameController; its coins are not paid", object().name());
}

void FinishPlatform::onBeforeFirstFrame() {
  // Landings arrive as contacts: with only trigger colliders (or none) the platform would wait
  // for ever and the finish would look fine while paying nothing. A contact reaches the collider's
  // own object and the object of the body it moves with, so a collider further down counts only
  // when it moves with a body on the platform. Looked at now, not when created: an object built in
  // code may get its collider after the platform, and no shape lands before the first physics step.
  bool solid = false;
  for (const eng::Collider* c : object().getAllInChildren<eng::Collider>()) {
    if (c->isTrigger()) continue;
    const eng::RigidBody* body = c->object().getInParents<eng::RigidBody>();
    if (&c->object() == &object() || (body && &body->object() == &object())) solid = true;
  }
  if (!solid) eng::Log::errorf("FinishPlatform on '{}': no solid collider on the object; no shape can land on it", object().name());
}

void FinishPlatform::onContactBegin(const eng::Contact& contact) {
  if (triggered || !contact.otherObject) return;
  IFinishable* finishable = contact.otherObject->getInParents<IFinishable>();
  if (!finishable) return;
  triggered = true;
  // A handle, not the pointer: the shape may fall away or be destroyed before the delay is over.
  eng::Ref<eng::Component> finishObj(dynamic_cast<eng::Component*>(finishable));
  // Real time, so the platform breaks even while the game's time scale is 0. Bound to the
  // platform: a platform unloaded with its level never fires.
  eng::tweens()
      .delayedCall(
          destroyDelay_, [this, finishObj] { Break(finishObj); }, true)
      .target(this);
}

void FinishPlatform::Break(eng::Ref<eng::Component> finishObj) {
  eng::World& w = eng::world();
  if (eng::SceneObject* fx = fxPrefabDestroy.get()) w.clone(*fx, object().position(), fx->localRotation());
  // A shape gone during the delay (fallen out of the level, or finished by a neighbouring platform
  // in the same landing) is neither finished nor paid again.
  if (addCoins) {
    if (eng::Component* shape = finishObj.get(); shape && !shape->isBeingDestroyed()) {
      HyperCore::Vibrate(HapticType::MediumImpact);
      dynamic_cast<IFinishable*>(shape)->OnFinish();
      if (::GameController* controller = gameController.get()) controller->AddLevelMoney(coins);
      if (coinSound) HyperCore::Play(coinSound, 0);
      onPaidEvent.raise(coins);
    }
  }
  SceneObjectEx::Destroy(object());
}
