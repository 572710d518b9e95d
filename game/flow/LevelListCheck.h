#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/SceneWrapper.h"

/// Finds level lists the loader cannot play as their author meant: a cycling entry before one
/// that does not cycle (the loader repeats the last entries of the list, as many as cycle, whatever
/// their flags), a build index that is not the entry's level scene, a world without an icon, a
/// second bonus level of one world (only the first is ever loaded). The content check program
/// runs it over the shipped boot scene.
class LevelListCheck {
 public:
  struct Finding {
    /// The entry at fault (its scene name; from CheckContent after the file that holds the list),
    /// or the file for a list that could not be read.
    std::string entry;
    std::string problem;
  };
  /// Checks one list against the build's scene paths (index 0 the boot scene) and the loader's
  /// number of world icons.
  static std::vector<Finding> Check(const std::vector<SceneWrapper>& levels, const std::vector<std::string>& buildScenes,
                                    size_t worldIcons);
  /// Checks every level list (a HyperLoader component) in the scenes under `content`/scenes
  /// against `content`/scenes/build.json; lists (when given) receives how many there were.
  static std::vector<Finding> CheckContent(const std::filesystem::path& content, int* lists = nullptr);
};
