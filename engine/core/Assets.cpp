#include "engine/core/Assets.h"

#include <unordered_set>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

namespace eng {
namespace fs = std::filesystem;

struct Assets::Impl {
  World& world;
  bool indexed = false;
  std::unordered_map<std::string, fs::path> jsonFiles;
  std::unordered_map<std::string, fs::path> templateFiles;
  std::unordered_map<std::string, fs::path> otherFiles;
  std::unordered_map<std::string, std::shared_ptr<Asset>> loaded;
  std::unordered_set<std::string> failed;
  std::unordered_set<std::string> loading;
  std::unordered_map<std::string, SceneObject*> templates;
  std::unordered_map<std::string, JsonLoader> jsonLoaders;
  std::unordered_map<std::string, FileLoader> fileLoaders;

  explicit Impl(World& w) : world(w) {}

  void index() {
    if (indexed) return;
    indexed = true;
    const fs::path& root = Files::contentFolder();
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const fs::path& p = it->path();
      std::string rel = fs::relative(p, root).generic_string();
      std::string stem = p.stem().string();
      if (p.extension() == ".json") {
        if (rel.starts_with("assets/")) jsonFiles.emplace(stem, p);
        else if (rel.starts_with("templates/")) templateFiles.emplace(stem, p);
      } else {
        otherFiles.emplace(stem + p.extension().string(), p);
        otherFiles.emplace(stem, p);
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
    throw LoadError("an asset cannot reference a scene object (" + wanted.name() + ")");
  }
  std::shared_ptr<Object> resolveAsset(const Json& spec, const TypeInfo& wanted) override {
    std::string name = spec.isString() ? spec.asString() : spec.get("asset").asString();
    if (name.empty()) throw LoadError("expected an asset name, found " + spec.kindName());
    auto a = assets.get(name, &wanted);
    if (!a) throw LoadError("no " + wanted.name() + " asset named '" + name + "'");
    return a;
  }
};
}  // namespace

Assets::Assets(World& world) : impl_(std::make_unique<Impl>(world)) {}
Assets::~Assets() = default;

void Assets::put(const std::string& name, std::shared_ptr<Asset> asset) {
  asset->setAssetName(name);
  impl_->loaded[name] = std::move(asset);
}

void Assets::registerJsonLoader(const std::string& typeName, JsonLoader loader) { impl_->jsonLoaders[typeName] = std::move(loader); }
void Assets::registerFileLoader(const std::string& ext, FileLoader loader) { impl_->fileLoaders[ext] = std::move(loader); }

void Assets::rescan() {
  impl_->indexed = false;
  impl_->jsonFiles.clear();
  impl_->templateFiles.clear();
  impl_->otherFiles.clear();
  impl_->failed.clear();
}

std::vector<std::string> Assets::assetNames() const {
  impl_->index();
  std::vector<std::string> out;
  for (auto& [n, p] : impl_->jsonFiles) out.push_back(n);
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

std::shared_ptr<Asset> Assets::get(std::string_view nameView, const TypeInfo* expected) {
  std::string name(nameView);
  auto check = [&](const std::shared_ptr<Asset>& a) -> std::shared_ptr<Asset> {
    if (a && expected && !a->type().isA(*expected)) {
      Log::error("the asset '" + name + "' is a " + a->type().name() + ", not a " + expected->name());
      return nullptr;
    }
    return a;
  };
  if (auto it = impl_->loaded.find(name); it != impl_->loaded.end()) return check(it->second);
  if (impl_->failed.count(name)) return nullptr;
  if (impl_->loading.count(name)) {
    Log::error("the asset '" + name + "' refers to itself through other assets");
    return nullptr;
  }
  impl_->index();
  std::shared_ptr<Asset> made;
  impl_->loading.insert(name);
  if (auto it = impl_->jsonFiles.find(name); it != impl_->jsonFiles.end()) {
    std::string file = it->second.string();
    auto text = Files::readText(it->second);
    std::string err;
    std::optional<Json> json = text ? Json::parse(*text, &err) : std::nullopt;
    if (!text) Log::error(file + ": cannot read the asset");
    else if (!json) Log::error(file + ": the asset is not JSON: " + err);
    else if (!json->isObject() || !json->get("type").isString()) Log::error(file + ": the asset has no \"type\"");
    else {
      const std::string& typeName = json->get("type").asString();
      if (auto l = impl_->jsonLoaders.find(typeName); l != impl_->jsonLoaders.end()) {
        made = l->second(*json, name, file);
      } else if (const TypeInfo* t = TypeRegistry::find(typeName); t && t->category() == TypeCategory::Asset && t->creatable()) {
        auto obj = t->create();
        made = std::shared_ptr<Asset>(static_cast<Asset*>(obj.release()));
        made->setAssetName(name);
        AssetContext ctx(*this);
        void* self = t->view(made.get()).ptr;
        for (const std::string& key : json->keys()) {
          if (key == "type") continue;
          const FieldInfo* f = t->field(key);
          if (!f || !f->read) {
            Log::error(file + ": asset '" + name + "', field '" + key + "': no such field");
            continue;
          }
          try {
            f->read(self, json->get(key), ctx);
          } catch (const LoadError& e) {
            Log::error(file + ": asset '" + name + "', field '" + key + "': " + e.what());
          }
        }
        made->onLoaded();
      } else {
        Log::error(file + ": unknown asset type '" + typeName + "'");
      }
    }
  } else if (auto o = impl_->otherFiles.find(name); o != impl_->otherFiles.end()) {
    std::string ext = o->second.extension().string();
    if (auto l = impl_->fileLoaders.find(ext); l != impl_->fileLoaders.end()) made = l->second(o->second, name);
    else Log::error(o->second.string() + ": no loader reads " + ext + " files");
  } else {
    Log::error("no asset named '" + name + "' in " + Files::contentFolder().string());
  }
  impl_->loading.erase(name);
  if (!made) {
    impl_->failed.insert(name);
    return nullptr;
  }
  if (made->assetName().empty()) made->setAssetName(name);
  impl_->loaded[name] = made;
  return check(made);
}

SceneObject* Assets::templateRoot(std::string_view nameView) {
  std::string name(nameView);
  if (auto it = impl_->templates.find(name); it != impl_->templates.end()) return it->second;
  impl_->index();
  auto it = impl_->templateFiles.find(name);
  if (it == impl_->templateFiles.end()) {
    Log::error("no template named '" + name + "' in " + (Files::contentFolder() / "templates").string());
    impl_->templates[name] = nullptr;
    return nullptr;
  }
  std::string file = it->second.string();
  auto text = Files::readText(it->second);
  std::string err;
  auto json = text ? Json::parse(*text, &err) : std::nullopt;
  if (!json) {
    Log::error(file + ": cannot load the template: " + (text ? "not JSON: " + err : "unreadable"));
    impl_->templates[name] = nullptr;
    return nullptr;
  }
  // Registered before loading, so a template that names itself (an effect of its own) resolves.
  SceneLoader loader(impl_->world, impl_->world.templateScene(), file);
  SceneObject* root = loader.loadTree(*json);
  impl_->templates[name] = root;
  return root;
}

}  // namespace eng
