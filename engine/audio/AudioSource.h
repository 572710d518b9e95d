#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace eng {

class AudioClip;

/// Plays sounds at its object: its own clip from the start, or one-shots that overlap.
class AudioSource : public Component {
 public:
  ENG_REFLECTED();

  /// Plays `clip` from its beginning, cutting what this source played before.
  void play();
  /// Plays a clip over whatever is playing.
  void playOneShot(const AudioClip& clip);
  void stop();

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;

 private:
  int source_ = 0;
  int sourceId();
};

}  // namespace eng
