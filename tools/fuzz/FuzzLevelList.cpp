// Feeds arbitrary bytes to the level list reader as levels.json: a damaged file changes nothing.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/flow/HyperLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Set up once, on the first input; the world is never deleted, so the loader stays usable for
  // later ones.
  static HyperLoader* loader = [] {
    eng::Log::setConsoleEnabled(false);
    auto root = std::filesystem::temp_directory_path() / "morphfall-fuzz-levels";
    std::filesystem::create_directories(root / "Resources");
    eng::Files::setContentFolder(root);
    eng::Files::setPersistentDataFolder(root / "data");
    auto* w = new eng::World();
    registerGameTypes();
    w->createScene("Boot");
    return w->createObject("Loader")->add<HyperLoader>();
  }();
  {
    // The stream has to close at the end of this block, or loadLevelList could read a file whose
    // bytes are still buffered.
    std::ofstream out(HyperLoader::levelListPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  loader->loadLevelList();
  // Runs from -3 to 19, so negative indices are looked up as well as ones past a short list.
  for (int level = -3; level < 20; ++level) (void)loader->findSceneByLevelIx(level);
  (void)loader->findNextWorldIx(0);
  return 0;
}
