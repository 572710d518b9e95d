/*
 * Gathers the "type" strings from the JSON files under the scenes and templates folders, then
 * reports the creatable component types whose names are not among them. A missing folder, an
 * unreadable file or one that does not parse becomes a finding too, and the check carries on with
 * the rest. Findings on files come before those on types.
 */
#include "game/devtools/ComponentUseCheck.h"

#include <algorithm>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Type.h"

namespace {

// Compares table addresses up the base chain, so Component itself counts as well.
bool isComponent(const eng::TypeInfo& t) {
  for (const eng::TypeInfo* b = &t; b; b = b->base())
    if (b == &eng::Component::staticType()) return true;
  return false;
}

// Every object's "type" counts, however deep: component entries sit on objects, their children
// and the objects of included files. An asset record such as {"type": "GameModel"} matches too,
// which names no component and so changes nothing.
void collect(const eng::Json& j, std::set<std::string>& names) {
  if (j.isObject()) {
    if (const eng::Json& t = j.get("type"); t.isString()) names.insert(t.asString());
    for (const std::string& k : j.keys()) collect(j.get(k), names);
  } else if (j.isArray()) {
    for (size_t i = 0; i < j.size(); ++i) collect(j.at(i), names);
  }
}

}  // namespace

std::vector<ComponentUseCheck::Finding> ComponentUseCheck::Check(const std::filesystem::path& content,
                                                                 const std::vector<const eng::TypeInfo*>& types) {
  std::vector<Finding> findings;
  std::set<std::string> used;
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"scenes", "templates"}) {
    std::error_code ec;
    const auto root = content / folder;
    if (!std::filesystem::is_directory(root, ec)) {
      findings.push_back({root.string(), "no such folder"});
      continue;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it); it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting keeps the file findings in the same order from
  // run to run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    auto text = eng::Files::readText(f);
    std::string error;
    auto json = text ? eng::Json::parse(*text, &error) : std::nullopt;
    if (!json) {
      findings.push_back({f.string(), text ? "not JSON: " + error : "cannot be read"});
      // A broken file adds no names, so a type used only there is reported as unused as well.
      continue;
    }
    collect(*json, used);
  }
  for (const eng::TypeInfo* t : types) {
    // Null entries, types that are not components and types that cannot be created are passed
    // over.
    if (!t || !isComponent(*t) || !t->creatable()) continue;
    if (!used.count(t->name())) findings.push_back({t->name(), "no shipped scene or template uses it"});
  }
  return findings;
}
