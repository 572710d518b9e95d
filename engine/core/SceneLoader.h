#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Type.h"

namespace eng {

class World;
class Scene;
class SceneObject;
class Component;

/// Builds objects from a scene or template file through the reflection tables.
///
/// A scene file: {"render": {"sky": "Material", "ambient": "#RRGGBB", "reflection": "CubeMap"},
/// "objects": [object...]}.
/// An object: {"name", "id", "active", "layer", "position", "rotation" (Euler degrees), "scale",
/// "components": [{"type": "TypeName", field: value...}], "children": [object...]}, or a copy of a
/// template: {"instance": "TemplateName", "name", "id", "position"..., "components": [overrides]}.
/// Field values: numbers, strings, booleans, arrays for vectors and lists, "#RRGGBB" colours,
/// {"ref": "id"} for objects and components of this file, {"template": "Name"} for templates, and
/// asset names for assets. {"include": "scenes/boot/ui.json"} in an objects list stands for the
/// objects of that file (references across included files resolve, ids are shared).
///
/// Bad data is refused field by field with one message naming the file, the object and the field
/// (keys that name nothing count as bad data too); the rest of the file still loads.
class SceneLoader : public LoadContext {
 public:
  SceneLoader(World& world, Scene& target, std::string file);
  /// Loads a whole scene file into the target scene.
  void load(const Json& root);
  /// Loads one object tree (a template) as a root of the target scene. made (when given) sees the
  /// root once every object exists and before references resolve, so a template can name itself.
  SceneObject* loadTree(const Json& desc, const std::function<void(SceneObject*)>& made = {});
  /// Messages logged so far.
  int errorCount() const { return errors_; }
  /// Why the JSON is no scene file at all (not an object with an "objects" list), or empty. Such
  /// a file is refused whole, as text that is not JSON is: loaded, it would be an empty scene.
  static std::string shapeProblem(const Json& root);
  /// The keys a scene file may use at its top, in its render settings and in an object; any other
  /// is refused as bad data. A checker that reads files without loading them asks the same.
  static bool isSceneKey(std::string_view key);
  static bool isRenderKey(std::string_view key);
  static bool isObjectKey(std::string_view key);

  void resolveRef(const Json& desc, const TypeInfo& wanted, std::function<void(Object*)> assign) override;
  std::shared_ptr<Object> resolveAsset(const Json& desc, const TypeInfo& wanted) override;
  bool refusesUnknownFields() const override { return true; }

  /// Deeper object trees are refused (a runaway file must not exhaust the stack).
  static constexpr int MaxDepth = 200;
  /// Files included inside included files, at most this deep.
  static constexpr size_t MaxIncludeDepth = 8;

 private:
  SceneObject* makeObject(const Json& desc, SceneObject* parent, int depth = 0);
  void readTransform(SceneObject& o, const Json& desc);
  void readComponent(SceneObject& o, Component& c, const Json& desc, bool overrideOnly);
  void resolveAll();
  void includeFile(const Json& pathSpec, SceneObject* parent, int depth);
  void fail(const std::string& reason);
  std::filesystem::path resolvedOuterFile() const;
  std::shared_ptr<Object> resolveAssetSafe(const Json& desc);

  World& world_;
  Scene& target_;
  std::string file_;
  std::string where_;
  int errors_ = 0;
  /// The files being included, outermost (the loaded file) first.
  struct IncludeLink {
    std::string name;
    std::filesystem::path resolved;
  };
  std::vector<IncludeLink> chain_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::unordered_map<std::string, SceneObject*> names_;
  struct Fixup {
    Json desc;
    const TypeInfo* wanted;
    std::function<void(Object*)> assign;
    std::string where;
    std::string file;
  };
  std::vector<Fixup> fixups_;
};

}  // namespace eng
