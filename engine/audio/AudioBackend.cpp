/*
 * Logs play requests and makes no sound itself; a stop leaves no entry in the log.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace eng {

void AudioBackend::record(int source, const AudioClip& clip, bool oneShot) {
  // At 4097 entries the oldest 2048 are dropped, so indexes into played() shift.
  if (played_.size() > 4096) played_.erase(played_.begin(), played_.begin() + 2048);
  played_.push_back({clip.assetName(), source, oneShot});
}

void AudioBackend::play(int source, const AudioClip& clip, float) { record(source, clip, false); }
void AudioBackend::playOneShot(int source, const AudioClip& clip, float) { record(source, clip, true); }
void AudioBackend::stop(int) {}

}  // namespace eng
