// Loads the shipped shop item lists and reports each item the shop rules cannot work with: an
// empty or duplicate id, a second default of one type, an unlockable item that never fills, a
// list entry that does not load. Then reports every scenery and gameplay component type that no
// shipped scene or template uses, what in the level list the loader would play otherwise than
// meant, and economy values (GlobalsModel) the rules cannot work with. Exit 1 when it finds any.
//
//   check-content [--content DIR]
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/devtools/ComponentUseCheck.h"
#include "game/flow/GlobalsModel.h"
#include "game/flow/LevelListCheck.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/shop/ItemListCheck.h"
#include "game/shop/ShopTypes.h"

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--content") == 0) eng::Files::setContentFolder(argv[i + 1]);
  // Nothing here should read or write a player's saves.
  auto scratch = std::filesystem::temp_directory_path() / ("morphfall-check-content-" + std::to_string(::getpid()));
  eng::Files::setPersistentDataFolder(scratch);
  eng::Log::setConsoleLevel(eng::LogLevel::Error);

  std::vector<ItemListCheck::Finding> findings;
  std::vector<std::string> globalsFindings;
  int lists = 0;
  {
    eng::World world;
    registerGameTypes();
    registerShopTypes();
    prepareWorld(world);
    findings = ItemListCheck::CheckContent(world, &lists);
    for (const std::string& name : world.assets().assetNames()) {
      std::string notGlobals;  // every other asset answers with this, unlogged
      auto globals = std::dynamic_pointer_cast<GlobalsModel>(world.assets().get(name, &GlobalsModel::staticType(), &notGlobals));
      if (!globals) continue;
      for (const std::string& p : globals->problems()) globalsFindings.push_back(name + ": " + p);
    }
  }
  std::filesystem::remove_all(scratch);
  std::vector<const eng::TypeInfo*> types = sceneryTypes();
  types.insert(types.end(), gameplayTypes().begin(), gameplayTypes().end());
  std::vector<ComponentUseCheck::Finding> unused = ComponentUseCheck::Check(eng::Files::contentFolder(), types);
  int levelLists = 0;
  std::vector<LevelListCheck::Finding> levelFindings = LevelListCheck::CheckContent(eng::Files::contentFolder(), &levelLists);
  for (const ComponentUseCheck::Finding& f : unused) std::printf("%s: %s\n", f.where.c_str(), f.problem.c_str());
  for (const LevelListCheck::Finding& f : levelFindings) std::printf("%s: %s\n", f.entry.c_str(), f.problem.c_str());
  for (const ItemListCheck::Finding& f : findings) std::printf("%s: %s\n", f.asset.c_str(), f.problem.c_str());
  for (const std::string& f : globalsFindings) std::printf("%s\n", f.c_str());
  if (lists == 0) {
    std::printf("check-content: %s holds no item list (InventoryModel asset)\n", eng::Files::contentFolder().string().c_str());
    return 1;
  }
  if (!findings.empty()) {
    std::printf("check-content: %zu problem(s) in the shop item lists\n", findings.size());
    return 1;
  }
  if (!unused.empty()) {
    std::printf("check-content: %zu problem(s) in the use of the scenery and gameplay components\n", unused.size());
    return 1;
  }
  if (!globalsFindings.empty()) {
    std::printf("check-content: %zu problem(s) in the economy's values\n", globalsFindings.size());
    return 1;
  }
  if (levelLists == 0) {
    std::printf("check-content: no scene under %s holds a level list (HyperLoader)\n", eng::Files::contentFolder().string().c_str());
    return 1;
  }
  if (!levelFindings.empty()) {
    std::printf("check-content: %zu problem(s) in the level list\n", levelFindings.size());
    return 1;
  }
  std::printf("check-content: %d shop item list(s), %zu scenery and gameplay types in use and %d level list(s), no problem found\n",
              lists, types.size(), levelLists);
  return 0;
}
