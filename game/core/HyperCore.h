#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "game/core/HapticType.h"
#include "game/core/Singleton.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

/// Process-wide services: the frame rate asked for at start, haptic feedback, the click sound and
/// sounds played after a delay. It sits in the boot scene beside an audio source.
class HyperCore : public Singleton<HyperCore> {
 public:
  ENG_REFLECTED();

  /// Developer switch; nothing reads it (its shipped value, false, is recorded by its marker).
  bool Debug = true;
  /// Kept for the scenes that set it; nothing saves automatically.
  bool AutoSave = true;
  /// Frames per second asked of the engine when the core is created.
  int32_t TargetFrameRate = 60;
  static inline bool autoSaveSubscribed = false;

  void onCreated() override;
  /// Game time stands still while the game is not in front (a phone's app in the background, a
  /// window minimised or left) and runs on when it comes back.
  void onFocusChanged(bool focused) override;

  /// Plays the pattern once on the platform's haptics service.
  static void Vibrate(HapticType type);
  /// Plays the core's own audio source from the beginning with its configured clip.
  static void Click();
  /// Plays clip once over whatever sounds; with delay > 0 (seconds of game time) it plays later.
  static void Play(std::shared_ptr<eng::AudioClip> clip, float delay);

 private:
  eng::Routine playWithDelay(std::shared_ptr<eng::AudioClip> clip, float delay);
  void playOneShot(const std::shared_ptr<eng::AudioClip>& clip);
  /// The audio source beside the core, or null with a warning.
  eng::AudioSource* audioSource(const char* what);

  bool pausedByFocus_ = false;
  float timeScaleBeforePause_ = 1;
};
