#pragma once
#include <cstdint>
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
  /// Walks the game to the screen asked for with --screen, as a player would get there.
  void directScreen(int64_t frame);
  Options options_;
  std::unique_ptr<eng::Platform> platform_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<SoakMonitor> soak_;
  int screenStep_ = 0;
  int64_t screenFrame_ = 0;
  bool screenDone_ = false;
};
