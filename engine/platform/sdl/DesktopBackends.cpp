#include "engine/platform/sdl/DesktopBackends.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace eng {

bool installDesktopBackends(World& world) {
  // Sound does not depend on the picture: a machine without GL can still play.
  AudioSystem::of(world).setBackend(std::make_unique<SdlAudioBackend>());
  auto renderer = GlRenderBackend::create();
  if (!renderer) return false;
  RenderSystem::of(world).setBackend(std::move(renderer));
  return true;
}

}  // namespace eng
