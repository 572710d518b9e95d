/*
 * Turns static calls into work on the one core instance: Click and Play fetch Instance() and sound
 * through the audio source beside it, while Vibrate goes straight to the world's haptics. Creation
 * sets the frame rate and prepares the haptics. Losing focus sets the time scale to 0, which also
 * holds back sounds waiting on game time.
 */
#include "game/core/HyperCore.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/haptics/Haptics.h"
#include "game/devtools/AssertAttribute.h"

const eng::TypeInfo& HyperCore::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperCore>("HyperCore")
                                      .base<Singleton<HyperCore>>()
                                      .field<&HyperCore::Debug>(AssertAttribute(AssertionConditionType::False))
                                      .field<&HyperCore::AutoSave>()
                                      .field<&HyperCore::TargetFrameRate>()
                                      .done();
  return t;
}

void HyperCore::onCreated() {
  eng::Time::setTargetFrameRate(TargetFrameRate);
  eng::world().haptics().prepare();
}

void HyperCore::onFocusChanged(bool focused) {
  // The flag lets only the first loss of focus store the scale. A second one would store the 0 set
  // here, and the return would leave the game frozen.
  if (!focused && !pausedByFocus_) {
    pausedByFocus_ = true;
    timeScaleBeforePause_ = eng::Time::timeScale();
    eng::Time::setTimeScale(0);
  } else if (focused && pausedByFocus_) {
    pausedByFocus_ = false;
    eng::Time::setTimeScale(timeScaleBeforePause_);
  }
}

void HyperCore::Vibrate(HapticType type) { eng::world().haptics().play(static_cast<int>(type)); }

eng::AudioSource* HyperCore::audioSource(const char* what) {
  auto* source = object().get<eng::AudioSource>();
  if (!source) eng::Log::warningf("HyperCore on '{}' has no audio source; the {} is not played", object().name(), what);
  return source;
}

void HyperCore::Click() {
  if (auto* source = Instance().audioSource("click sound")) source->play();
}

void HyperCore::Play(std::shared_ptr<eng::AudioClip> clip, float delay) {
  HyperCore& core = Instance();
  // A zero or negative delay plays within this call. Otherwise the routine takes the clip by
  // value, which keeps it alive during the wait.
  if (delay > 0) core.startRoutine(core.playWithDelay(std::move(clip), delay));
  else core.playOneShot(clip);
}

eng::Routine HyperCore::playWithDelay(std::shared_ptr<eng::AudioClip> clip, float delay) {
  co_await eng::gameSeconds(delay);
  playOneShot(clip);
}

void HyperCore::playOneShot(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!clip) {
    eng::Log::warning("HyperCore.Play was given no clip; nothing is played");
    return;
  }
  if (auto* source = audioSource("sound")) source->playOneShot(*clip);
}
