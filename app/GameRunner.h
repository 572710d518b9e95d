#pragma once
#include <memory>

#include "app/Options.h"

namespace eng {
class Platform;
class UiSystem;
class World;
}
class AutoplayBot;
class SoakMonitor;

/// Boots the world with the boot scene and runs frames until the window closes, the frame budget
/// is spent or the bot has played its levels.
class GameRunner {
 public:
  explicit GameRunner(Options options);
  ~GameRunner();
  /// The process exit code.
  int run();

 private:
  bool boot();
  Options options_;
  std::unique_ptr<eng::Platform> platform_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<SoakMonitor> soak_;
};
