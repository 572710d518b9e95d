// Loads every shipped scene and template through the real engine and reports each field whose
// value breaks its assertion mark (a developer switch left on). Exit 1 when it finds any.
//
//   check-asserts [--content DIR]
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/devtools/AssertionCheck.h"

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--content") == 0) eng::Files::setContentFolder(argv[i + 1]);
  // Loading runs the objects' creation hooks, which may read save files: give them a scratch folder.
  static const auto scratch = std::filesystem::temp_directory_path() / ("morphfall-check-asserts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  // Services the load starts (the analytics writer) flush from their static destructors; a handler
  // registered before they exist runs after them, so the folder is still there for that flush.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  });
  eng::Files::setPersistentDataFolder(scratch);
  eng::Log::setConsoleLevel(eng::LogLevel::Error);

  int findings = 0;
  {
    eng::World world;
    registerGameTypes();
    prepareWorld(world);
    std::string list = (eng::Files::contentFolder() / "scenes/build.json").string();
    if (!world.loadBuildList(list)) return 2;
    for (size_t i = 0; i < world.buildList().size(); ++i) world.loadScene(static_cast<int>(i));
    auto report = [&](const std::vector<AssertionCheck::Finding>& found) {
      for (auto& f : found) {
        std::printf("%s: %s\n", f.where.c_str(), f.problem.c_str());
        ++findings;
      }
    };
    report(AssertionCheck::checkLoadedScenes(world));
    for (const std::string& name : world.assets().templateNames())
      if (eng::SceneObject* root = world.assets().templateRoot(name)) report(AssertionCheck::checkTree(*root, "templates/" + name));
  }
  if (findings) {
    std::printf("check-asserts: %d field(s) break their assertion\n", findings);
    return 1;
  }
  std::printf("check-asserts: every assertion holds\n");
  return 0;
}
