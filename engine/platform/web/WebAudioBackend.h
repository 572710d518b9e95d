#pragma once
#include "engine/audio/AudioBackend.h"

namespace eng {

/// Sound through the page's Web Audio context. Each clip's file is decoded once by the browser;
/// a source's play() stops what that source played before, one-shots overlap. Browsers start
/// the context only after a touch, click or key, so sounds asked for before that are dropped.
class WebAudioBackend : public AudioBackend {
 public:
  WebAudioBackend();
  void play(int source, const AudioClip& clip, float volume) override;
  void playOneShot(int source, const AudioClip& clip, float volume) override;
  void stop(int source) override;
};

}  // namespace eng
