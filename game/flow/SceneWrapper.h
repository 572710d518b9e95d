#pragma once
#include <cstdint>
#include <string>

namespace eng {
class TypeInfo;
}

/// One entry of the level list: which scene a level number loads and how it repeats.
struct SceneWrapper {
  static const eng::TypeInfo& staticType();

  std::string scene;
  int32_t world = 0;
  bool cycle = false;
  bool bonus = false;
  bool boss = false;
  bool tutorial = false;
  /// Build index of the level scene.
  int32_t ix = 0;
  /// Sort key; the list file reader sets it to the entry's position.
  int32_t order = 0;
};
