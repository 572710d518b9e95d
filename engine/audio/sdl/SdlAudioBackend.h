#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

/// Sound through SDL2_mixer. Each source keeps the channel of its last play() so the next play()
/// restarts it; one-shots take any free channel and overlap. Clips are decoded on first use.
/// With no audio device it falls back to SDL's dummy driver, and with no driver at all it stays
/// silent; either way one line in the log says so and the game goes on.
class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void play(int source, const AudioClip& clip, float volume) override;
  void playOneShot(int source, const AudioClip& clip, float volume) override;
  void stop(int source) override;

  /// Whether a mixer is open (on a real device or the dummy one).
  bool open() const { return open_; }
  /// The SDL audio driver in use, empty when silent.
  const std::string& driver() const { return driver_; }
  /// Channels busy with a sound right now.
  int playingChannels() const;
  /// Whether the channel that the source's last play() took is still playing it.
  bool sourcePlaying(int source) const;

 private:
  struct Owner {
    int source = 0;
    bool oneShot = false;
  };
  bool openMixer(std::string& error);
  Mix_Chunk* chunk(const AudioClip& clip);
  int start(Mix_Chunk* chunk, int source, bool oneShot, float volume);
  int channelOf(int source) const;

  bool open_ = false;
  std::string driver_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<Owner> owners_;
};

}  // namespace eng
