/*
 * Passes sound requests to the page's script functions, noting each start, but not a stop, through
 * record() first.
 */
#include "engine/platform/web/WebAudioBackend.h"

#include "engine/audio/AudioClip.h"

extern "C" {
void mf_audio_init();
void mf_audio_play(int source, const char* file, float volume, int oneShot);
void mf_audio_stop(int source);
}

namespace eng {

WebAudioBackend::WebAudioBackend() { mf_audio_init(); }

void WebAudioBackend::play(int source, const AudioClip& clip, float volume) {
  record(source, clip, false);
  // The final 0 marks a source's own sound; playOneShot() passes 1 in the same place.
  mf_audio_play(source, clip.file().c_str(), volume, 0);
}

void WebAudioBackend::playOneShot(int source, const AudioClip& clip, float volume) {
  record(source, clip, true);
  mf_audio_play(source, clip.file().c_str(), volume, 1);
}

void WebAudioBackend::stop(int source) { mf_audio_stop(source); }

}  // namespace eng
