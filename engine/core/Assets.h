#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Asset.h"

namespace eng {

class Json;
class SceneObject;
class TypeInfo;
class World;

/// Content loaded by name and shared by reference. JSON assets live below content/assets
/// ({"type": "GameModel", ...fields}); templates (object trees that are cloned) below
/// content/templates; other files (sprites, sounds, fonts) are found by their stem anywhere in the
/// content folder and read by the loader registered for their extension.
class Assets {
 public:
  using JsonLoader = std::function<std::shared_ptr<Asset>(const Json& data, const std::string& name, const std::string& file)>;
  using FileLoader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& name)>;

  explicit Assets(World& world);
  ~Assets();

  /// The asset with that name, loaded on first use; null (with a logged message) when it is
  /// missing, damaged or of another type.
  std::shared_ptr<Asset> get(std::string_view name, const TypeInfo* expected = nullptr);
  /// The same without logging: on failure the reason goes into error (a loader that names the
  /// referring file and field logs one message with it).
  std::shared_ptr<Asset> get(std::string_view name, const TypeInfo* expected, std::string* error);
  template <class T>
  std::shared_ptr<T> get(std::string_view name) {
    return std::dynamic_pointer_cast<T>(get(name, &T::staticType()));
  }
  /// The root of a template, loaded on first use; it sits in a hidden holder outside the loaded
  /// scenes, so it never runs hooks itself. Null with a message when missing or damaged.
  SceneObject* templateRoot(std::string_view name);
  /// The same without logging the failure; the reason goes into error.
  SceneObject* templateRoot(std::string_view name, std::string* error);
  /// Forgets a template, so that its next use reads its file again (a scene edited while it is
  /// played). The old root stays in the holder: whatever still refers to it keeps a live object.
  void forgetTemplate(std::string_view name);
  /// Registers an asset made in code (tests, generated content).
  void put(const std::string& name, std::shared_ptr<Asset> asset);
  /// Reads JSON assets whose "type" names this type through a loader of its own.
  void registerJsonLoader(const std::string& typeName, JsonLoader loader);
  /// Reads files with this extension (".png") through a loader.
  void registerFileLoader(const std::string& extension, FileLoader loader);
  /// Forgets the file index (after content was added on disk).
  void rescan();
  /// Names of every JSON asset and template in the content folder.
  std::vector<std::string> assetNames() const;
  std::vector<std::string> templateNames() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
