#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Options.h"
#include "game/flow/GameState.h"

namespace eng {
class Platform;
class UiSystem;
class World;
}
class AutoplayBot;
class SoakMonitor;
class LevelWatcher;

/// Boots the world with the boot scene and runs frames until the window closes, the frame budget
/// is spent or the bot has played its levels.
class GameRunner {
 public:
  explicit GameRunner(Options options);
  ~GameRunner();
  /// The process exit code.
  int run();
  /// run() in three steps, for a platform that owns the loop (the browser's animation frames):
  /// start() boots (false: nothing to play), step() runs one frame (false: the run is over),
  /// finish() ends the run and gives the exit code.
  bool start();
  bool step();
  int finish();
  eng::Platform& platform() { return *platform_; }
  /// The world, once started; for the page's test queries.
  eng::World* world() { return world_.get(); }

 private:
  bool boot();
  /// Walks the game to the screen asked for with --screen, as a player would get there.
  void directScreen(int64_t frame);
  /// The state in which the screen asked for with --screen shows.
  GameState screenState() const;
  /// Whether the screen asked for has been on long enough to be captured.
  bool screenCaptured(int64_t frame) const;
  /// With the bot and --frame-stats: at the first start menu grows the group (--group) and starts
  /// the clock of the level's play. False when the group cannot be grown.
  bool beginLevelPlay();
  /// With --covered-edges: the safe area of a phone that covers those edges of the screen.
  void coverEdges();
  void watchLevelPlay();
  Options options_;
  std::unique_ptr<eng::Platform> platform_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<SoakMonitor> soak_;
#ifndef MORPHFALL_WEB
  // Live level editing is for the desktop program: a page has no content folder to edit.
  std::unique_ptr<LevelWatcher> watcher_;
#endif
  int64_t frame_ = 0;
  std::vector<double> frameMs_;
  // The level's play as the level-play benchmark times it: two clock reads around all its frames.
  int64_t playFirstFrame_ = -1;
  int64_t playFrames_ = 0;
  std::chrono::steady_clock::time_point playStart_;
  double playMs_ = -1;
  int shapesStart_ = 0;
  int shapesPeak_ = 0;
  bool groupFailed_ = false;
  int screenStep_ = 0;
  int64_t screenFrame_ = 0;
  bool screenDone_ = false;
  bool noLevel_ = false;
  // The platform reported the player's quit, and told the world with it.
  bool quitHeard_ = false;
  /// finish() has run: nothing after it starts the run again.
  bool finished_ = false;
  int64_t screenReadyFrame_ = -1;
};
