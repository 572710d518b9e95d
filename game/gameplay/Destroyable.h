#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/gameplay/IDestroyable.h"

namespace eng {
class AudioClip;
class SceneObject;
}

/// A breakable object (a wall): plays its effect, tells its listeners and removes itself.
class Destroyable : public eng::Component, public IDestroyable {
 public:
  ENG_REFLECTED();

  /// Raised by DestroyMe before the object goes; level content may listen.
  eng::Event<> onDestroyedEvent;
  /// Effect template cloned where the object breaks; optional.
  eng::Ref<eng::SceneObject> fxPrefab;
  /// Played through the core's audio source when it breaks (once); optional.
  std::shared_ptr<eng::AudioClip> breakSound;

  /// Plays fxPrefab, raises onDestroyedEvent and destroys the object at the end of the frame.
  /// Every call until then does all three again.
  void DestroyMe() override;
};
