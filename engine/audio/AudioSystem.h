#pragma once
#include <memory>

#include "engine/core/WorldSystem.h"

namespace eng {

class AudioBackend;
class World;

/// Where a world's sound goes: one backend per world. Until a platform hands it another, the
/// backend is the silent one that records what it was asked to play.
class AudioSystem : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;
  /// The audio system of a world, made and handed to it on first use.
  static AudioSystem& of(World& world);

  AudioBackend& backend() { return *backend_; }
  /// Plays through another backend from now on (null: the silent one again); returns it.
  AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eng
