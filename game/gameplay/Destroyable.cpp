/*
 * Breaks an object on demand through one entry point, DestroyMe. Effect, sound, event and removal
 * run in that order within a single call, and the removal is deferred, so further calls can arrive
 * in the same frame.
 */
#include "game/gameplay/Destroyable.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "game/core/HyperCore.h"
#include "game/util/SceneObjectEx.h"

const eng::TypeInfo& Destroyable::staticType() {
  static const eng::TypeInfo& t = eng::describe<Destroyable>("Destroyable")
                                      .base<eng::Component>()
                                      .field<&Destroyable::fxPrefab>()
                                      .field<&Destroyable::breakSound>()
                                      .method<&Destroyable::DestroyMe>()
                                      .done();
  return t;
}

void Destroyable::DestroyMe() {
  if (eng::SceneObject* fx = fxPrefab.get()) {
    eng::SceneObject* copy = eng::world().clone(*fx, object().position(), fx->rotation());
    for (eng::ParticleEffect* effect : copy->getAllInChildren<eng::ParticleEffect>()) effect->play();
  }
  // Several shapes press on a wall in the same frame; it breaks, and sounds, once.
  if (breakSound && !object().isBeingDestroyed()) HyperCore::Play(breakSound, 0);
  onDestroyedEvent.raise();
  // Has to stay last: destroying sets the mark that the sound check above reads, so moving it up
  // would silence even the first break.
  SceneObjectEx::Destroy(object());
}
