/*
 * Finds content files by name, turns them into shared assets or template object trees, and
 * remembers results and failures by name. A lookup tries what is already loaded, then the
 * remembered failures, then the names still loading, and only then the folder index, which is
 * built on first need. Assets read from JSON fields resolve their references through the same
 * lookup, so one load can start others inside it. Loaders have to be registered before the first
 * request that needs them, because a failed name stays failed until a rescan or, for assets, a
 * put.
 */
#include "engine/core/Assets.h"

#include <dirent.h>
#include <sys/stat.h>

#include <unordered_set>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

namespace eng {
namespace fs = std::filesystem;

struct Assets::Impl {
  World& world;
  bool indexed = false;
  // The three file maps are filled by index() and keyed by bare name, without folders, so two
  // files in different subfolders can compete for one key.
  std::unordered_map<std::string, fs::path> jsonFiles;
  std::unordered_map<std::string, fs::path> templateFiles;
  std::unordered_map<std::string, fs::path> otherFiles;
  std::unordered_map<std::string, std::shared_ptr<Asset>> loaded;
  // Keyed by full path, unlike loaded, so that several names for one file end in one shared
  // object.
  std::unordered_map<std::string, std::shared_ptr<Asset>> byFile;
  std::unordered_map<std::string, std::string> failed;
  // Names whose load has begun but not ended; meeting one again means a cycle of references.
  std::unordered_set<std::string> loading;
  // Plain pointers to the root objects, which are built in the world's template scene;
  // forgetTemplate drops the entry without destroying the object.
  std::unordered_map<std::string, SceneObject*> templates;
  std::unordered_map<std::string, std::string> templateFailures;
  std::unordered_set<std::string> loadingTemplates;
  std::unordered_map<std::string, JsonLoader> jsonLoaders;
  // Keyed by extension with its leading dot, as path::extension() returns it.
  std::unordered_map<std::string, FileLoader> fileLoaders;

  explicit Impl(World& w) : world(w) {}

  void index() {
    if (indexed) return;
    // Set before the walk, so a walk that stops early is not repeated until rescan() clears the
    // flag.
    indexed = true;
    // A plain walk in the order of the folders' own listing, descending into each folder where it
    // is met, as the standard directory walk goes: where two files share a name, the first met
    // wins. Names are cut as strings: a path object per file and part cost more than the walk.
    const fs::path& root = Files::contentFolder();
    const std::string rootText = root.string();
    struct Open {
      DIR* dir;
      std::string rel;  // below the root, with a trailing '/' unless empty
    };
    // A stack of open folders: the last one is being read, and its parents keep their place in
    // their own listings until it is done.
    std::vector<Open> open;
    if (DIR* top = ::opendir(rootText.c_str())) open.push_back({top, ""});
    while (!open.empty()) {
      const dirent* e = ::readdir(open.back().dir);
      if (!e) {
        ::closedir(open.back().dir);
        open.pop_back();
        continue;
      }
      std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      // Copied before the push further down, which may move the stack's elements. With rel
      // "assets/ui/" and the entry "Star.json" it becomes "assets/ui/Star.json".
      std::string rel = open.back().rel;
      rel += name;
      bool isDir = e->d_type == DT_DIR;
      bool isFile = e->d_type == DT_REG;
      // Some file systems leave the type unknown, so lstat looks for a real folder first, without
      // following links; stat then follows a link to see whether it ends at a regular file.
      if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
        // A link to a folder is not walked into; one to a file counts as that file.
        const std::string full = rootText + "/" + rel;
        struct stat st {};
        if (e->d_type == DT_UNKNOWN && ::lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) isDir = true;
        else isFile = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
      }
      if (isDir) {
        DIR* sub = ::opendir((rootText + "/" + rel).c_str());
        if (!sub) {
          // The walk ends at the first folder it cannot read, as it always has.
          for (Open& o : open) ::closedir(o.dir);
          // Emptying the stack ends the loop; what was indexed up to here stays usable.
          open.clear();
          break;
        }
        open.push_back({sub, rel + "/"});
        continue;
      }
      if (!isFile) continue;
      size_t dot = name.rfind('.');
      // Only the last dot cuts: "a.b.png" gives "a.b" and ".png". A name whose only dot comes
      // first, such as ".hidden", is all stem and has no extension.
      std::string_view stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
      std::string_view ext = dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
      if (ext == ".json") {
        // JSON files outside these two folders are left out of the index, and emplace keeps an
        // existing entry, which is what makes the first file met win.
        if (rel.starts_with("assets/")) jsonFiles.emplace(std::string(stem), root / rel);
        else if (rel.starts_with("templates/")) templateFiles.emplace(std::string(stem), root / rel);
      } else {
        fs::path full = root / rel;
        // Each file gets its full name and its stem as keys. If "Star.png" is met before
        // "Star.wav", "Star" means the picture, while the sound is still reached as "Star.wav".
        otherFiles.emplace(std::string(name), full);
        otherFiles.emplace(std::string(stem), std::move(full));
      }
    }
  }
};

namespace {
/// Assets may name other assets; they never reference scene objects.
struct AssetContext : LoadContext {
  Assets& assets;
  explicit AssetContext(Assets& a) : assets(a) {}
  void resolveRef(const Json&, const TypeInfo& wanted, std::function<void(Object*)>) override {
    // The throw is caught around the single field being read in Assets::get, so the rest of the
    // asset still loads.
    throw LoadError("an asset cannot reference a scene object (" + wanted.name() + ")");
  }
  std::shared_ptr<Object> resolveAsset(const Json& desc, const TypeInfo& wanted) override {
    // A reference is written either as a plain string or as an object with an "asset" entry.
    std::string name = desc.isString() ? desc.asString() : desc.get("asset").asString();
    if (name.empty()) throw LoadError("expected an asset name, found " + desc.kindName());
    std::string error;
    // The overload with an error string does not log its failure; the text travels in the
    // LoadError and is logged once, with the field that asked.
    auto a = assets.get(name, &wanted, &error);
    if (!a) throw LoadError(error);
    return a;
  }
  bool refusesUnknownFields() const override { return true; }
};
}  // namespace

Assets::Assets(World& world) : impl_(std::make_unique<Impl>(world)) {}
Assets::~Assets() = default;

void Assets::put(const std::string& name, std::shared_ptr<Asset> asset) {
  asset->setAssetName(name);
  // Replaces an asset already held under the name. It also overrides a remembered failure, since
  // get() looks in loaded before failed.
  impl_->loaded[name] = std::move(asset);
}

void Assets::registerJsonLoader(const std::string& typeName, JsonLoader loader) { impl_->jsonLoaders[typeName] = std::move(loader); }
void Assets::registerFileLoader(const std::string& ext, FileLoader loader) { impl_->fileLoaders[ext] = std::move(loader); }

// Forgets the index and the failures, so names that failed are tried again. Loaded assets and
// templates stay, so a changed file is not read again for a name already loaded.
void Assets::rescan() {
  impl_->indexed = false;
  impl_->jsonFiles.clear();
  impl_->templateFiles.clear();
  impl_->otherFiles.clear();
  impl_->failed.clear();
  impl_->templateFailures.clear();
}

std::vector<std::string> Assets::assetNames() const {
  impl_->index();
  std::vector<std::string> out;
  for (auto& [n, p] : impl_->jsonFiles) out.push_back(n);
  // The map has no stable order, so sorting gives callers the same list each time.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Assets::templateNames() const {
  impl_->index();
  std::vector<std::string> out;
  for (auto& [n, p] : impl_->templateFiles) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

std::shared_ptr<Asset> Assets::get(std::string_view name, const TypeInfo* expected) {
  std::string error;
  // Has to be asked before the call below, which itself records a new failure.
  bool knownFailure = impl_->failed.count(std::string(name)) > 0;
  auto a = get(name, expected, &error);
  // A missing or damaged asset is reported once; asking for the wrong type every time.
  if (!a && (!knownFailure || impl_->loaded.count(std::string(name)))) Log::error(error);
  return a;
}

std::shared_ptr<Asset> Assets::get(std::string_view nameView, const TypeInfo* expected, std::string* error) {
  std::string name(nameView);
  std::string reason;
  auto fail = [&](std::string why) -> std::shared_ptr<Asset> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // A wrong type is an error for this caller only: it is not put in failed, so a later request
  // with a fitting type succeeds. A null expected type accepts whatever is there.
  auto check = [&](const std::shared_ptr<Asset>& a) -> std::shared_ptr<Asset> {
    if (a && expected && !a->type().isA(*expected))
      return fail("the asset '" + name + "' is a " + a->type().name() + ", not a " + expected->name());
    return a;
  };
  if (auto it = impl_->loaded.find(name); it != impl_->loaded.end()) return check(it->second);
  if (auto it = impl_->failed.find(name); it != impl_->failed.end()) return fail(it->second);
  // If A names B and B names A, the inner request for A ends here. It is not remembered as a
  // failure, so the outer load of A can still finish.
  if (impl_->loading.count(name)) return fail("the asset '" + name + "' refers to itself through other assets");
  impl_->index();
  std::shared_ptr<Asset> made;
  impl_->loading.insert(name);
  // JSON assets come first: a JSON asset named "Star" hides "Star.png" under the short name, and
  // the picture is then reached by its full name.
  if (auto it = impl_->jsonFiles.find(name); it != impl_->jsonFiles.end()) {
    std::string file = it->second.string();
    ReadResult read = Files::readRegular(it->second, Files::MaxContentBytes);
    std::string err;
    std::optional<Json> json = read ? Json::parse(read.text, &err) : std::nullopt;
    if (!read) reason = file + ": cannot read the asset: " + read.error;
    else if (!json) reason = file + ": the asset is not JSON: " + err;
    else if (!json->isObject() || !json->get("type").isString()) reason = file + ": the asset has no \"type\"";
    else {
      const std::string& typeName = json->get("type").asString();
      // A registered loader takes precedence over a reflected type of the same name.
      if (auto l = impl_->jsonLoaders.find(typeName); l != impl_->jsonLoaders.end()) {
        made = l->second(*json, name, file);
        if (!made) reason = file + ": the " + typeName + " loader could not read the asset";
      } else if (const TypeInfo* t = TypeRegistry::find(typeName); t && t->category() == TypeCategory::Asset && t->creatable()) {
        auto obj = t->create();
        // Ownership passes from the created object to the shared pointer; the cast relies on the
        // category check just above.
        made = std::shared_ptr<Asset>(static_cast<Asset*>(obj.release()));
        made->setAssetName(name);
        AssetContext ctx(*this);
        void* self = t->view(made.get()).ptr;
        // Bad fields are the asset file's own problem: each is reported and keeps its default.
        for (const std::string& key : json->keys()) {
          if (key == "type") continue;
          const FieldInfo* f = t->field(key);
          if (!f || !f->read) {
            Log::error(file + ": asset '" + name + "', field '" + key + "': no such field");
            continue;
          }
          try {
            // May come back into get() for other assets, which is why the name is already in
            // loading.
            f->read(self, json->get(key), ctx);
          } catch (const LoadError& e) {
            Log::error(file + ": asset '" + name + "', field '" + key + "': " + e.what());
          }
        }
        // Runs even when some fields were refused, so an override has to cope with defaults.
        made->onLoaded();
      } else {
        reason = file + ": unknown asset type '" + typeName + "'";
      }
    }
  } else if (auto o = impl_->otherFiles.find(name); o != impl_->otherFiles.end()) {
    std::string ext = o->second.extension().string();
    // "Star" and "Star.png" name one file, and so one asset.
    if (auto same = impl_->byFile.find(o->second.string()); same != impl_->byFile.end()) {
      made = same->second;
    } else if (auto l = impl_->fileLoaders.find(ext); l != impl_->fileLoaders.end()) {
      made = l->second(o->second, name);
      if (made) impl_->byFile[o->second.string()] = made;
      else reason = o->second.string() + ": the " + ext + " loader could not read the file";
    } else {
      reason = o->second.string() + ": no loader reads " + ext + " files";
    }
  } else {
    reason = "no asset named '" + name + "' in " + Files::contentFolder().string();
  }
  // Reached on success and on an ordinary failure alike; a name left in the set would be reported
  // as a cycle on its next request.
  impl_->loading.erase(name);
  if (!made) {
    impl_->failed[name] = reason;
    return fail(reason);
  }
  // A file asset keeps its first name: asked for as "Star" and later as "Star.png", it is stored
  // under both keys but still called "Star", unless its loader set a name.
  if (made->assetName().empty()) made->setAssetName(name);
  impl_->loaded[name] = made;
  return check(made);
}

SceneObject* Assets::templateRoot(std::string_view name) {
  std::string error;
  bool knownFailure = impl_->templateFailures.count(std::string(name)) > 0;
  SceneObject* root = templateRoot(name, &error);
  if (!root && !knownFailure) Log::error(error);
  return root;
}

// Clears both the root and the failure, so the next request reads the file again, at the path the
// index already holds.
void Assets::forgetTemplate(std::string_view nameView) {
  std::string name(nameView);
  impl_->templates.erase(name);
  impl_->templateFailures.erase(name);
}

SceneObject* Assets::templateRoot(std::string_view nameView, std::string* error) {
  std::string name(nameView);
  auto fail = [&](const std::string& why) -> SceneObject* {
    impl_->templateFailures[name] = why;
    if (error) *error = why;
    return nullptr;
  };
  if (auto it = impl_->templates.find(name); it != impl_->templates.end()) return it->second;
  if (auto it = impl_->templateFailures.find(name); it != impl_->templateFailures.end()) return fail(it->second);
  if (impl_->loadingTemplates.count(name)) {
    // Not remembered: the outer load of this template goes on and succeeds.
    if (error) *error = "the template '" + name + "' contains itself";
    return nullptr;
  }
  impl_->index();
  auto it = impl_->templateFiles.find(name);
  if (it == impl_->templateFiles.end())
    return fail("no template named '" + name + "' in " + (Files::contentFolder() / "templates").string());
  std::string file = it->second.string();
  ReadResult read = Files::readContent(it->second);
  std::string err;
  auto json = read ? Json::parse(read.text, &err) : std::nullopt;
  // A failed read leaves json empty too, so the message has to tell the two cases apart.
  if (!json) return fail(file + ": cannot load the template: " + (read ? "not JSON: " + err : read.error));
  if (!json->isObject()) return fail(file + ": a template is one JSON object, found " + json->kindName());
  // While its objects are made, the template may not contain itself (an endless tree); once they
  // exist it is registered, so its references may name it (an effect that clones its own kind).
  impl_->loadingTemplates.insert(name);
  SceneLoader loader(impl_->world, WorldAccess::templateScene(impl_->world), file);
  // The callback runs inside loadTree, before it returns; a null there registers nothing.
  SceneObject* root = loader.loadTree(*json, [&](SceneObject* made) {
    impl_->loadingTemplates.erase(name);
    if (made) impl_->templates[name] = made;
  });
  if (!root) return fail(file + ": cannot load the template");
  return root;
}

}  // namespace eng
