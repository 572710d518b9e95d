#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Value.h"
#include "game/devtools/ObjectReference.h"

/// Fills a placeholder of the text label beside it, once at start, with a value reached by a
/// dotted path of members from an object of the scene.
class TextReflect : public eng::Component {
 public:
  ENG_REFLECTED();

  std::string Tag;
  ObjectReference Object;
  std::string Property;

  /// The value at the end of path, starting from instance. Each piece names a public field or
  /// property of the declared type reached so far; throws std::invalid_argument("Properties path
  /// is not correct") for a piece that names none, and std::runtime_error for a step through none.
  static eng::Value GetDeepPropertyValue(const eng::ObjectView& instance, const std::string& path);

  void onBeforeFirstFrame() override;
};
