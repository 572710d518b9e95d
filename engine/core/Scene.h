#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObjectList.h"

namespace eng {

class SceneObject;
class Asset;

/// The lighting a scene brings with it; the active scene's settings are the ones drawn.
struct RenderSettings {
  std::shared_ptr<Asset> skyMaterial;
  std::shared_ptr<Asset> reflectionCube;
  Color ambient{0.4f, 0.4f, 0.45f, 1};
};

/// A loaded scene: its root objects and render settings.
class Scene {
 public:
  // Out of line, so that this header stands without SceneObject's.
  Scene(std::string name, std::string path, int buildIndex);
  ~Scene();
  const std::string& name() const { return name_; }
  /// The path it was loaded from, relative to the content folder ("scenes/Boot.json").
  const std::string& path() const { return path_; }
  /// Its position in the build list, or -1 for scenes made in code.
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  size_t rootCount() const { return roots_.size(); }
  SceneObject* root(size_t i) const { return roots_[i].get(); }
  /// Every object of the scene, parents before children.
  std::vector<SceneObject*> allObjects() const;
  RenderSettings& renderSettings() { return settings_; }
  const RenderSettings& renderSettings() const { return settings_; }

 private:
  friend class World;
  friend class SceneObject;
  friend class SceneLoader;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = false;
  SceneObjectList roots_;
  RenderSettings settings_;
};

}  // namespace eng
