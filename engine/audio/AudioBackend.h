#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

/// Where sound goes. The null backend plays nothing and records what was asked, for tests and
/// headless runs; the desktop backend mixes it.
class AudioBackend {
 public:
  struct Played {
    std::string clip;
    int source;
    bool oneShot;
  };
  virtual ~AudioBackend() = default;
  /// Plays the clip on a source from its beginning, stopping what that source played before.
  virtual void play(int source, const AudioClip& clip, float volume);
  /// Plays the clip on a source over whatever it plays already.
  virtual void playOneShot(int source, const AudioClip& clip, float volume);
  virtual void stop(int source);
  /// A new source id.
  int newSource() { return nextSource_++; }
  const std::vector<Played>& played() const { return played_; }

 protected:
  void record(int source, const AudioClip& clip, bool oneShot);

 private:
  int nextSource_ = 1;
  std::vector<Played> played_;
};

}  // namespace eng
