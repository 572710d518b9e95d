// A whole level played headless, as the autoplay bot plays, with a group of 200 shapes: how much faster
// than real time the game runs with a big group. The program's headless boot (real build list,
// boot scene, a level picked through the save file as a returning player would have it), then,
// once the start menu is up, the group grows to 200 by cloning its own shapes into free cells of a
// lattice around it, each joining the player as a gate's clone does. From there a player taps,
// steers by the level's hints and plays until the level ends; the level's gates clone further.
// The player is the program's autoplay bot, set as a big group needs: the hint that applies is
// picked by the group's front rather than its mean height (see AutoplayBot::HintHeight), and the
// stuck group's change of form is left out so that a figure measures the level as the hints play it.
//
//   PlayLevel/level/shapes  the frames from the start menu to the level's end, in wall time;
//                           shapes 0 plays the level's own group, for comparison. Counters: game_s
//                           (game time of those frames), speedup (game_s over wall seconds), frames,
//                           shapes_start (group when the player starts), shapes_peak (largest group
//                           seen), won (1 won, 0 lost, for the last round)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "app/bot/GrowGroup.h"
#include "bench/support/BenchFolders.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/PlayerController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The machine is shared: CPU time of this thread says what the frames cost, wall time does not.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int GroupSize = 200;
constexpr int Seed = 1;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Far more than any level takes (levels are tuned for 15-40 s); a run that hits it is reported.
constexpr int FrameLimit = 60 * 180;

using bench::processFolder;
using bench::useBenchContent;

struct Play {
  std::string error;
  double wallSeconds = 0;
  // CPU time of the whole frames played, and of the Bullet steps within them.
  double cpuSeconds = 0;
  double bulletCpuSeconds = 0;
  int frames = 0;
  int shapesStart = 0;
  int shapesPeak = 0;
  bool won = false;
};

/// The program's headless boot and loop (app/GameRunner.cpp), with the player.
class Game {
 public:
  explicit Game(int level) {
    static std::atomic<int> n{0};
    fs::path folder = processFolder() / ("run-" + std::to_string(n++));
    fs::create_directories(folder);
    // The save file a player at this level has; level 0 is a first launch with no file.
    if (level > 0) eng::Files::writeTextAtomic(folder / "GameModel.save", "{\"Level\":" + std::to_string(level) + "}");
    eng::Files::setPersistentDataFolder(folder);
    eng::Random::seed(Seed);
    world_ = std::make_unique<eng::World>();
    registerGameTypes();
    prepareWorld(*world_);
    ui_ = std::make_unique<eng::UiSystem>(*world_);
    world_->input().setScreenSize({1080, 1920});
    if (!world_->loadBuildList((eng::Files::contentFolder() / "scenes/build.json").string())) error = "the build list did not load";
    else if (!world_->loadScene(0)) error = "the boot scene did not load";
    if (!error.empty()) return;
    world_->notifyFocus(true);
    AutoplayBot::Settings bot;
    bot.seed = Seed;
    bot.levels = 1;
    bot.hintHeight = AutoplayBot::HintHeight::Front;
    bot.unstick = false;
    bot.printLevelEnds = false;
    player_ = std::make_unique<AutoplayBot>(*world_, bot);
  }
  ~Game() {
    player_.reset();
    ui_.reset();
    world_.reset();
  }

  void frame() {
    platform_.pumpEvents(*world_);
    player_->beforeFrame();
    world_->runFrame(platform_.nextFrameSeconds(), platform_.realFrameSeconds());
    platform_.present(*world_);
    player_->afterFrame();
  }
  GameState state() const {
    auto* controller = world_->find<GameController>();
    return controller && controller->GameModel() ? controller->GameModel()->State : GameState::Unknown;
  }
  PlayerController* player() const { return world_->find<PlayerController>(); }
  eng::World& world() { return *world_; }
  const AutoplayBot& bot() const { return *player_; }

  std::string error;

 private:
  eng::HeadlessPlatform platform_{FrameSeconds};
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::UiSystem> ui_;
  std::unique_ptr<AutoplayBot> player_;
};

Play playLevel(int level, int groupSize) {
  Play r;
  Game game(level);
  if (!game.error.empty()) {
    r.error = game.error;
    return r;
  }
  while (game.state() != GameState::StartMenu && r.frames < FrameLimit) {
    game.frame();
    ++r.frames;
  }
  PlayerController* player = game.player();
  if (game.state() != GameState::StartMenu || !player) {
    r.error = "the level did not reach its start menu with a player";
    return r;
  }
  if (groupSize > 0 && !growGroup(game.world(), *player, groupSize)) {
    r.error = "the group could not be grown to " + std::to_string(groupSize) + " shapes";
    return r;
  }
  r.shapesStart = r.shapesPeak = player->activeShapesCount();
  r.frames = 0;
  auto& physics = eng::Physics::of(game.world());
  double bullet0 = physics.bulletCpuSeconds();
  double cpu0 = threadCpuSeconds();
  auto t0 = Clock::now();
  while (!game.bot().finished() && r.frames < FrameLimit) {
    game.frame();
    ++r.frames;
    if (PlayerController* p = game.player()) r.shapesPeak = std::max(r.shapesPeak, p->activeShapesCount());
  }
  r.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  r.cpuSeconds = threadCpuSeconds() - cpu0;
  r.bulletCpuSeconds = physics.bulletCpuSeconds() - bullet0;
  // What the writer thread still holds reaches the disk before the round's folder is left.
  eng::FileWriter::shared().drain();
  if (!game.bot().finished()) r.error = "the level did not end within " + std::to_string(FrameLimit) + " frames";
  r.won = game.bot().lastWon();
  return r;
}

void PlayLevel(benchmark::State& state) {
  eng::Log::setConsoleLevel(eng::LogLevel::Warning);
  // Saves go to the writer thread, as in the program: the frames measured are the program's.
  eng::FileWriter::shared().setBackground(true);
  useBenchContent();
  processFolder();
  Play last;
  double game = 0, wall = 0, cpu = 0, bullet = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    last = playLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!last.error.empty()) {
      state.SkipWithError(last.error.c_str());
      break;
    }
    state.SetIterationTime(last.wallSeconds);
    game += last.frames * double(FrameSeconds);
    wall += last.wallSeconds;
    cpu += last.cpuSeconds;
    bullet += last.bulletCpuSeconds;
    frames += last.frames;
  }
  double k = static_cast<double>(state.iterations());
  state.counters["game_s"] = game / k;
  state.counters["speedup"] = wall > 0 ? game / wall : 0;
  state.counters["frames"] = last.frames;
  state.counters["shapes_start"] = last.shapesStart;
  state.counters["shapes_peak"] = last.shapesPeak;
  state.counters["won"] = last.won ? 1 : 0;
  state.counters["game_s_per_cpu_s"] = cpu > 0 ? game / cpu : 0;
  // What a frame costs over what Bullet's steps within it cost, in CPU time.
  state.counters["frame_over_bullet"] = bullet > 0 ? cpu / bullet : 0;
  // The engine's own cost (everything but Bullet's steps) per shape and frame, in microseconds.
  state.counters["engine_us_per_shape_frame"] =
      frames > 0 && last.shapesStart > 0 ? (cpu - bullet) * 1e6 / double(frames) / double(last.shapesStart) : 0;
}
// Arguments: the level (zero-based, as saved), the group size (0: the level's own group).
// Each round is a whole level from a fresh boot: a few rounds per figure.
BENCHMARK(PlayLevel)
    ->Args({0, GroupSize})
    ->Args({0, 0})
    ->Args({5, GroupSize})
    ->Args({5, 0})
    ->Args({10, GroupSize})
    ->Args({10, 0})
    // The engine's cost per shape as the group grows, on the first level.
    ->Args({0, 50})
    ->Args({0, 1000})
    ->Args({0, 3000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
