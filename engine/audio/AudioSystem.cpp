/*
 * Gives each world one sound backend: of() finds the world's system or hands it a new one, which
 * starts out silent.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem::AudioSystem() : backend_(std::make_unique<AudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::of(World& world) {
  if (auto* s = world.system<AudioSystem>()) return *s;
  return static_cast<AudioSystem&>(world.ownSystem(std::make_unique<AudioSystem>()));
}

AudioBackend& AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend is destroyed here, along with references to it.
  backend_ = backend ? std::move(backend) : std::make_unique<AudioBackend>();
  return *backend_;
}

}  // namespace eng
