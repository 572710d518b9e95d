// Feeds arbitrary bytes to the include resolver as a scene part that the loaded scene includes,
// beside parts that include each other and links that lead back or out: every include is made
// once at most, none leaves the content folder, nothing blocks or crashes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace {
namespace fs = std::filesystem;

void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fs::path part;
  // The outside file's object carries a name the input is unlikely to hold, so finding it means
  // the include left the folder.
  static const std::string outsider = "Outside-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
  static eng::World* world = [] {
    eng::Log::setConsoleEnabled(false);
    fs::path root = fs::temp_directory_path() / ("morphfall-fuzz-include-" + std::to_string(::getpid()));
    fs::path content = root / "content";
    fs::remove_all(root);
    put(content / "scenes/Top.json", R"({"objects": [{"name": "Top"}, {"include": "scenes/parts/Fuzz.json"}]})");
    put(content / "scenes/parts/A.json", R"({"objects": [{"name": "A"}, {"include": "scenes/parts/B.json"}]})");
    put(content / "scenes/parts/B.json", R"({"objects": [{"name": "B"}, {"include": "scenes/parts/A.json"}]})");
    put(content / "scenes/parts/Leaf.json", R"({"objects": [{"name": "Leaf"}]})");
    put(root / "outside.json", R"({"objects": [{"name": ")" + outsider + R"("}]})");
    fs::create_symlink(content / "scenes/Top.json", content / "scenes/parts/BackToTop.json");
    fs::create_symlink(root / "outside.json", content / "scenes/parts/Out.json");
    fs::create_directory_symlink(root, content / "scenes/parts/up");
    fs::create_symlink("/dev/zero", content / "scenes/parts/Zero.json");
    ::mkfifo((content / "scenes/parts/Pipe.json").c_str(), 0600);
    eng::Files::setContentFolder(content);
    eng::Files::setPersistentDataFolder(root / "data");
    part = content / "scenes/parts/Fuzz.json";
    auto* w = new eng::World();
    registerGameTypes();
    prepareWorld(*w);
    w->createScene("Base");
    w->setBuildList({"scenes/Top.json"});
    return w;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  put(part, text);
  if (eng::Scene* s = world->loadScene(0)) {
    for (eng::SceneObject* o : s->allObjects())
      if (o->name() == outsider && text.find(outsider) == std::string::npos) std::abort();
    world->unloadSceneAsync(s);
  }
  world->runFrame(1.0f / 60.0f);
  return 0;
}
