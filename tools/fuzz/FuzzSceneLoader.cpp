// Feeds arbitrary text to the scene loader as a scene file: bad data is refused, nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::World* world = [] {
    eng::Log::setConsoleEnabled(false);
    eng::Files::setPersistentDataFolder(std::filesystem::temp_directory_path() / "morphfall-fuzz-scene");
    auto* w = new eng::World();
    registerGameTypes();
    prepareWorld(*w);
    w->createScene("Base");
    return w;
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (eng::Scene* s = world->loadSceneFromText(text, "Fuzz", "fuzz.json")) world->unloadSceneAsync(s);
  // A few frames let the loaded objects run their hooks before the scene goes again.
  for (int i = 0; i < 3; ++i) world->runFrame(1.0f / 60.0f);
  return 0;
}
