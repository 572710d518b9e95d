#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

namespace eng {

const TypeInfo& AudioSource::staticType() {
  static const TypeInfo& t =
      describe<AudioSource>("AudioSource").base<Component>().field<&AudioSource::clip>().field<&AudioSource::volume>().done();
  return t;
}

int AudioSource::sourceId() {
  if (!source_) source_ = world().audio().newSource();
  return source_;
}

void AudioSource::play() {
  if (clip) world().audio().play(sourceId(), *clip, volume);
}

void AudioSource::playOneShot(const AudioClip& c) { world().audio().playOneShot(sourceId(), c, volume); }

void AudioSource::stop() {
  if (source_) world().audio().stop(source_);
}

}  // namespace eng
