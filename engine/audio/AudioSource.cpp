/*
 * Forwards play and stop calls to the backend of the component's world, under a source id that is
 * taken at first need and then kept.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

namespace eng {

const TypeInfo& AudioSource::staticType() {
  static const TypeInfo& t =
      describe<AudioSource>("AudioSource").base<Component>().field<&AudioSource::clip>().field<&AudioSource::volume>().done();
  return t;
}

int AudioSource::sourceId() {
  // Zero means no id yet, as newSource() counts from 1.
  if (!source_) source_ = AudioSystem::of(world()).backend().newSource();
  return source_;
}

void AudioSource::play() {
  if (clip) AudioSystem::of(world()).backend().play(sourceId(), *clip, volume);
}

void AudioSource::playOneShot(const AudioClip& c) { AudioSystem::of(world()).backend().playOneShot(sourceId(), c, volume); }

void AudioSource::stop() {
  // A source that never played holds no id, so nothing is stopped.
  if (source_) AudioSystem::of(world()).backend().stop(source_);
}

}  // namespace eng
