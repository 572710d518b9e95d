// Feeds arbitrary bytes to the scene build list reader, then loads every scene it names, directly
// and in the background: an entry is refused or loads, never opens a file outside the content
// folder, never blocks on what is not a file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace {
namespace fs = std::filesystem;

void put(const fs::path& p, const char* text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fs::path list;
  static eng::World* world = [] {
    eng::Log::setConsoleEnabled(false);
    fs::path root = fs::temp_directory_path() / ("morphfall-fuzz-build-" + std::to_string(::getpid()));
    fs::path content = root / "content";
    fs::remove_all(root);
    put(content / "scenes/Boot.json", R"({"objects": [{"name": "Boot"}]})");
    put(content / "scenes/Level.json", R"({"objects": [{"name": "Level"}]})");
    put(content / "scenes/Broken.json", R"({"objects": [)");
    put(root / "outside.json", R"({"objects": [{"name": "Outside"}]})");
    // What a hostile list may name: links out of the folder, a FIFO, a folder, a device.
    fs::create_symlink(root / "outside.json", content / "scenes/Out.json");
    fs::create_directory_symlink(root, content / "scenes/up");
    fs::create_symlink("/dev/zero", content / "scenes/Zero.json");
    ::mkfifo((content / "scenes/Pipe.json").c_str(), 0600);
    fs::create_directories(content / "scenes/Folder.json");
    eng::Files::setContentFolder(content);
    eng::Files::setPersistentDataFolder(root / "data");
    list = root / "build.json";
    auto* w = new eng::World();
    registerGameTypes();
    prepareWorld(*w);
    w->createScene("Base");
    return w;
  }();
  {
    std::ofstream out(list, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (!world->loadBuildList(list.string())) return 0;
  const int count = static_cast<int>(std::min<size_t>(world->buildList().size(), 16));
  for (int i = -1; i <= count; ++i) {
    if (eng::Scene* s = world->loadScene(i)) {
      for (eng::SceneObject* o : s->allObjects())
        if (o->name() == "Outside") std::abort();  // a file outside the content folder was opened
      world->unloadSceneAsync(s);
    }
    auto op = world->loadSceneAsync(i);
    world->runFrame(1.0f / 60.0f);
    if (op->scene()) world->unloadSceneAsync(op->scene());
  }
  world->runFrame(1.0f / 60.0f);
  return 0;
}
