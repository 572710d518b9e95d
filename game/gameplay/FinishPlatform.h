#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class GameController;
namespace eng {
class AudioClip;
class SceneObject;
class Text;
}  // namespace eng

/// One platform of the finish line, on an object whose collider takes part in contacts. The first
/// shape that lands on it is finished destroyDelay seconds of real time later, the platform pays
/// its coins into the level and breaks; every later contact is ignored.
class FinishPlatform : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Whether the landing shape is finished and paid; cleared, the platform only breaks under it.
  bool addCoins = true;
  /// Shows the coin value.
  eng::Ref<eng::Text> textField;
  /// Effect template cloned where the platform breaks; optional.
  eng::Ref<eng::SceneObject> fxPrefabDestroy;
  /// Played through the core's audio source when the platform pays; optional.
  std::shared_ptr<eng::AudioClip> coinSound;
  /// Found when the platform is created.
  eng::Ref<::GameController> gameController;
  /// Set by the first landing.
  bool triggered = false;
  /// Coins this platform pays.
  int32_t coins = 1;
  /// Raised with the coins once the platform has paid them, just before it breaks; the level's
  /// effects (a popup, coins flying to the counter) hang on it.
  eng::Event<int32_t> onPaidEvent;

  /// Seconds of real time from the first landing to the breaking.
  float destroyDelay() const { return destroyDelay_; }
  void destroyDelay(float seconds) { destroyDelay_ = seconds; }

  /// Sets the coins and shows them as the coin icon followed by the number.
  void SetCoinsCount(int32_t count);

  void onCreated() override;
  /// Reports a platform that no shape can land on.
  void onBeforeFirstFrame() override;
  void onContactBegin(const eng::Contact& contact) override;

 private:
  void Break(eng::Ref<eng::Component> finishObj);

  float destroyDelay_ = 0;
};
