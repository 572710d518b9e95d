#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/devtools/CommandInfoCache.h"

namespace eng {
class Canvas;
class SceneObject;
}

/// The in-game developer console: a button for every method and a slider for every float field
/// that carries a ConsoleCommand marker in the live components, plus their keys.
class UAConsole : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Off in a shipped game (the content checks hold it to that); a developer's run turns it on.
  bool Enabled = false;
  eng::Ref<eng::Canvas> ConsoleCanvas;
  eng::Ref<eng::SceneObject> InputBlocker;
  eng::Ref<eng::SceneObject> ConsoleButton;
  eng::Ref<eng::SceneObject> ConsoleSlider;

  /// Toggles the console's controls (built on the first call). Escape closes them too.
  void Show();
  const std::vector<std::unique_ptr<CommandInfoCache>>& cache() const { return cache_; }
  bool consoleVisible() const { return consoleVisible_; }
  bool inited() const { return inited_; }

  void onBeforeFirstFrame() override;
  void onFrame() override;

 private:
  void findAllCommands();
  void buildControls();

  std::vector<std::unique_ptr<CommandInfoCache>> cache_;
  bool cacheBuilt_ = false;
  bool consoleVisible_ = false;
  bool inited_ = false;
  std::set<std::string> badKeysReported_;
};
