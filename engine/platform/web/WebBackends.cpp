#include "engine/platform/web/WebBackends.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

extern "C" void mf_sync_files(int atOnce);

namespace eng {

std::unique_ptr<Platform> makeWebPlatform() { return WebPlatform::open(); }

void syncWebFiles(bool atOnce) { mf_sync_files(atOnce ? 1 : 0); }

bool installWebBackends(World& world) {
  AudioSystem::of(world).setBackend(std::make_unique<WebAudioBackend>());
  world.setHaptics(std::make_unique<WebHaptics>());
  // The data folder lives in memory; the browser's storage gets it after each save, so a closed
  // tab keeps what was saved.
  Files::setWriteListener([](const std::filesystem::path&) { syncWebFiles(); });
  auto renderer = GlRenderBackend::create();
  if (!renderer) return false;
  RenderSystem::of(world).setBackend(std::move(renderer));
  return true;
}

}  // namespace eng
