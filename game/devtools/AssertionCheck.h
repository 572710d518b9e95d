#pragma once
#include <string>
#include <vector>

namespace eng {
class World;
class SceneObject;
}

/// Reads the AssertAttribute marks of every component field in the loaded scenes and templates
/// and lists each field whose value breaks its condition: what a release build must not ship.
class AssertionCheck {
 public:
  struct Finding {
    std::string where;
    std::string problem;
  };
  /// Checks every object of the world's loaded scenes (inactive ones too).
  static std::vector<Finding> checkLoadedScenes(eng::World& world);
  /// Checks one object tree (a template root).
  static std::vector<Finding> checkTree(const eng::SceneObject& root, const std::string& file);
};
