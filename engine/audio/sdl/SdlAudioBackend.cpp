/*
 * Plays clips on SDL_mixer channels. The base class records a request first, then the clip's file
 * is looked up in the chunk cache, and start() puts the chunk on a free channel and notes its
 * owner. owners_ runs parallel to the mixer's channels, which is how stop() and the next play()
 * find the channel a source holds. Without an open mixer, requests are only recorded.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int FirstChannels = 16;
// Enough for every sound a busy moment of the game makes; past it a one-shot is dropped.
constexpr int MostChannels = 64;

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  std::string deviceError;
  if (openMixer(deviceError)) return;
  // No sound card (CI, a container): the dummy driver still runs the mixer, so the code paths stay the same.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  std::string dummyError;
  if (openMixer(dummyError)) {
    Log::infof("Audio: no audio device ({}); sound is muted", deviceError);
    return;
  }
  Log::warningf("Audio: no audio device ({}) and no dummy driver ({}); sound is off", deviceError, dummyError);
}

bool SdlAudioBackend::openMixer(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // SDL counts these initialisations, so without this the next attempt would keep the current
    // driver and ignore the dummy hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(FirstChannels);
  owners_.assign(FirstChannels, {});
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  open_ = true;
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  // Channels play straight from the chunks' memory, so they halt before the chunks are freed, and
  // the mixer closes last.
  Mix_HaltChannel(-1);
  for (auto& [file, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.file());
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (clip.file().empty()) {
    Log::errorf("Audio: clip {} names no sound file", clip.assetName());
  } else {
    c = Mix_LoadWAV(clip.file().c_str());
    if (!c) Log::errorf("Audio: cannot read {} for clip {}: {}", clip.file(), clip.assetName(), Mix_GetError());
  }
  // A clip that failed stays failed: one message, not one per play.
  chunks_[clip.file()] = c;
  return c;
}

int SdlAudioBackend::start(Mix_Chunk* c, int source, bool oneShot, float volume) {
  int ch = Mix_PlayChannel(-1, c, 0);
  // With no free channel the pool doubles, 16 to 32 to 64, and owners_ grows with it so that every
  // channel number stays a valid index.
  if (ch < 0 && int(owners_.size()) < MostChannels) {
    int more = std::min(int(owners_.size()) * 2, MostChannels);
    Mix_AllocateChannels(more);
    owners_.resize(more);
    ch = Mix_PlayChannel(-1, c, 0);
  }
  if (ch < 0) return -1;
  // A channel keeps the volume of its previous sound, so it is set on each start; 0.5 becomes 64
  // of 128.
  Mix_Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  owners_[ch] = {source, oneShot};
  return ch;
}

// An owner entry outlives its sound, so Mix_Playing() tells a live one from a stale one. One-shots
// are skipped, which lets them ring on through stop() and a new play().
int SdlAudioBackend::channelOf(int source) const {
  for (size_t ch = 0; ch < owners_.size(); ++ch)
    if (owners_[ch].source == source && !owners_[ch].oneShot && Mix_Playing(int(ch))) return int(ch);
  return -1;
}

void SdlAudioBackend::play(int source, const AudioClip& clip, float volume) {
  AudioBackend::play(source, clip, volume);
  if (!open_) return;
  Mix_Chunk* c = chunk(clip);
  if (!c) return;
  // Halting comes after the chunk check, so a clip that cannot be read leaves the old sound
  // playing.
  if (int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
  start(c, source, false, volume);
}

void SdlAudioBackend::playOneShot(int source, const AudioClip& clip, float volume) {
  AudioBackend::playOneShot(source, clip, volume);
  if (!open_) return;
  if (Mix_Chunk* c = chunk(clip)) start(c, source, true, volume);
}

void SdlAudioBackend::stop(int source) {
  AudioBackend::stop(source);
  if (!open_) return;
  if (int ch = channelOf(source); ch >= 0) Mix_HaltChannel(ch);
}

int SdlAudioBackend::playingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

bool SdlAudioBackend::sourcePlaying(int source) const { return open_ && channelOf(source) >= 0; }

}  // namespace eng
