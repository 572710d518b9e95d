/*
 * Gathers findings about level lists instead of stopping at the first, so one run reports as much
 * as it can. CheckContent reads the build's scene list, walks the scene files, picks the loaders
 * out of each JSON tree and turns their entries into SceneWrapper values. Check then applies the
 * rules to one such list and knows nothing of files. Its findings come back to CheckContent, which
 * puts the file's path in front of each entry name.
 */
#include "game/flow/LevelListCheck.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Type.h"

std::vector<LevelListCheck::Finding> LevelListCheck::Check(const std::vector<SceneWrapper>& levels,
                                                           const std::vector<std::string>& buildScenes, size_t worldIcons) {
  std::vector<Finding> out;
  if (levels.empty()) {
    out.push_back({"the level list", "it is empty"});
    return out;
  }
  // The rules about what comes before what need play order, so a copy is sorted. The sort is
  // stable: entries sharing an order keep their place in the list.
  std::vector<SceneWrapper> sorted = levels;
  std::stable_sort(sorted.begin(), sorted.end(), [](const SceneWrapper& a, const SceneWrapper& b) { return a.order < b.order; });
  // Points into sorted, which must therefore not be changed while the loop runs.
  const std::string* firstCycling = nullptr;
  std::map<int32_t, std::string> bonusOf;
  for (const SceneWrapper& e : sorted) {
    if (e.cycle && !firstCycling) firstCycling = &e.scene;
    if (!e.cycle && firstCycling)
      out.push_back({e.scene, "does not cycle but comes after the cycling " + *firstCycling +
                                  ": the cycling levels must end the list, or the repeat plays the wrong ones"});
    // Index 0 is the boot scene and never a level: with 3 build scenes only 1 and 2 pass. The
    // check also keeps the lookups in the next branch within bounds.
    if (e.ix <= 0 || e.ix >= static_cast<int32_t>(buildScenes.size())) {
      out.push_back({e.scene, "its build index " + std::to_string(e.ix) + " is not a level scene of the build list (" +
                                  std::to_string(buildScenes.size()) + " scenes, the boot scene first)"});
    } else if (std::filesystem::path(buildScenes[static_cast<size_t>(e.ix)]).stem() != e.scene) {
      out.push_back({e.scene, "its build index " + std::to_string(e.ix) + " is the scene " + buildScenes[static_cast<size_t>(e.ix)] +
                                  ", not its own"});
    }
    // The negative case is tested first, because the cast would turn -1 into a huge index.
    if (e.world < 0 || static_cast<size_t>(e.world) >= worldIcons)
      out.push_back(
          {e.scene, "its world " + std::to_string(e.world) + " has no icon (the loader has " + std::to_string(worldIcons) + ")"});
    if (e.bonus) {
      // emplace leaves an existing entry alone, so for a second bonus level `it` still names the
      // first one of that world.
      auto [it, first] = bonusOf.emplace(e.world, e.scene);
      if (!first)
        out.push_back({e.scene, "is a second bonus level of world " + std::to_string(e.world) + " after " + it->second +
                                    "; only the first is ever loaded"});
    }
  }
  return out;
}

namespace {

// Collects pointers into the tree it is given, which must outlive them. A match does not end the
// descent, so loaders nested inside other objects are found too.
void findLoaders(const eng::Json& j, std::vector<const eng::Json*>& loaders) {
  if (j.isObject()) {
    if (const eng::Json& t = j.get("type"); t.isString() && t.asString() == "HyperLoader") loaders.push_back(&j);
    for (const std::string& k : j.keys()) findLoaders(j.get(k), loaders);
  } else if (j.isArray()) {
    for (size_t i = 0; i < j.size(); ++i) findLoaders(j.at(i), loaders);
  }
}

// Writes why only on failure; after a success it may still hold an earlier file's message.
std::optional<eng::Json> readJson(const std::filesystem::path& file, std::string& why) {
  auto text = eng::Files::readText(file);
  if (!text) {
    why = "cannot be read";
    return std::nullopt;
  }
  std::string error;
  auto json = eng::Json::parse(*text, &error);
  if (!json) why = "not JSON: " + error;
  return json;
}

}  // namespace

std::vector<LevelListCheck::Finding> LevelListCheck::CheckContent(const std::filesystem::path& content, int* lists) {
  std::vector<Finding> out;
  if (lists) *lists = 0;
  const auto buildFile = content / "scenes/build.json";
  std::string why;
  auto build = readJson(buildFile, why);
  if (!build || !build->get("scenes").isArray()) {
    out.push_back({buildFile.string(), build ? "has no \"scenes\" array" : why});
    return out;
  }
  std::vector<std::string> scenes;
  for (size_t i = 0; i < build->get("scenes").size(); ++i) {
    const eng::Json& s = build->get("scenes").at(i);
    // An entry that is not a string still takes its place as an empty name, or every later build
    // index would be off by one.
    scenes.push_back(s.isString() ? s.asString() : std::string());
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(content / "scenes", ec); !ec && it != std::filesystem::end(it);
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified; sorting makes the findings come in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    auto json = readJson(f, why);
    if (!json) {
      out.push_back({f.string(), why});
      continue;
    }
    std::vector<const eng::Json*> loaders;
    findLoaders(*json, loaders);
    for (const eng::Json* loader : loaders) {
      if (lists) ++*lists;
      std::vector<SceneWrapper> levels;
      const eng::Json& list = loader->get("Levels");
      // A missing Levels array gives no rounds, and Check then reports the list as empty.
      for (size_t i = 0; list.isArray() && i < list.size(); ++i) {
        SceneWrapper e;
        for (const std::string& error : eng::readFields(&e, SceneWrapper::staticType(), list.at(i), eng::plainDataContext()))
          out.push_back({f.string(), "level entry " + std::to_string(i) + ": " + error});
        // The entry joins the list even after field errors, so the remaining rules still see it.
        levels.push_back(e);
      }
      // Without an icon array the count is 0, and each entry is reported for its world.
      const eng::Json& icons = loader->get("WorldIcons");
      // An author with several scenes open needs the file that holds the list, not only the entry.
      for (Finding& found : Check(levels, scenes, icons.isArray() ? icons.size() : 0))
        out.push_back({f.string() + ": " + found.entry, std::move(found.problem)});
    }
  }
  return out;
}
