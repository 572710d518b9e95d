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
#include <system_error>
#include <vector>

#include "app/bot/AutoplayBot.h"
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
// Cell size of the lattice the clones stand in: a little more than a shape is wide.
constexpr float Cell = 1.05f;

/// Every round's data folder lives below one folder per process, removed when the process ends,
/// after the analytics client (a process-wide static made during the first boot) has closed.
const fs::path& processFolder() {
  // Never freed: the cleanup at exit still needs it after the statics are gone.
  static const fs::path* base = [] {
    auto* p = new fs::path(fs::temp_directory_path() / ("morphfall-levelplay-bench-" + std::to_string(::getpid())));
    fs::create_directories(*p);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(processFolder(), ec);
    });
    return p;
  }();
  return *base;
}

/// MORPHFALL_BENCH_CONTENT names another content folder (a level set under work); the source
/// tree's content/ otherwise.
void useBenchContent() {
  if (const char* dir = std::getenv("MORPHFALL_BENCH_CONTENT"); dir && *dir) eng::Files::setContentFolder(dir);
}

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

/// Grows the group to `size` with copies of its own shapes, each joining the player as a gate's
/// clone does. The copies stand in free cells of a lattice around the group, filled outward from
/// the group's own cells (breadth first), so that they stay inside the course: a cell is free when
/// no collider overlaps it, and the course's walls stop the fill. The courses are laid out in the
/// x-y plane: the lattice is one cell deep, or two where the course is deep enough for two.
bool growGroup(eng::World& world, PlayerController& player, int size) {
  std::vector<BlendShape*> members;
  for (auto& ref : player.activeShapes())
    if (BlendShape* s = ref.get()) members.push_back(s);
  if (members.empty()) return false;
  eng::Vec3 centre(0);
  for (BlendShape* s : members) centre += s->object().position();
  centre /= static_cast<float>(members.size());
  using CellIx = std::array<int, 3>;
  float depthShift = 0.5f;
  int depthMin = -1;
  auto at = [&](const CellIx& c) { return centre + Cell * eng::Vec3(float(c[0]), float(c[1]), float(c[2]) + depthShift); };
  const eng::Vec3 half(Cell * 0.49f);
  auto& physics = eng::Physics::of(world);
  auto isFree = [&](const CellIx& c) { return physics.overlapBox(at(c), half, eng::Quat(1, 0, 0, 0)).empty(); };
  // Free of the course: nothing but shapes overlaps the cell.
  auto isCourse = [&](const CellIx& c) {
    for (eng::Collider* hit : physics.overlapBox(at(c), half, eng::Quat(1, 0, 0, 0)))
      if (!hit->object().getInParents<BlendShape>()) return false;
    return true;
  };
  if (!isCourse({0, 0, -1}) || !isCourse({0, 0, 0})) {
    depthShift = 0;
    depthMin = 0;
  }
  std::set<CellIx> seen;
  std::deque<CellIx> open;
  // The group's own cells are where the fill starts; they are taken by the members already.
  for (BlendShape* s : members) {
    eng::Vec3 d = (s->object().position() - centre) / Cell;
    CellIx c{int(std::lround(d.x)), int(std::lround(d.y)), d.z < 0 ? depthMin : 0};
    if (seen.insert(c).second) open.push_back(c);
  }
  // The fill keeps to the course's width where the group stands: the cells of the group's row
  // either side of it that are free of the course (a shape put above a ledge beside the shaft
  // would rest there).
  int left = 0, right = 0;
  while (left > -64 && isCourse({left - 1, 0, 0})) --left;
  while (right < 64 && isCourse({right + 1, 0, 0})) ++right;
  size_t seeds = open.size();
  size_t popped = 0;
  while (!open.empty() && player.activeShapesCount() < size && seen.size() < 100000) {
    CellIx c = open.front();
    open.pop_front();
    bool seed = popped++ < seeds;
    if (!seed) {
      if (!isFree(c)) continue;
      const eng::SceneObject& source = members[size_t(player.activeShapesCount()) % members.size()]->object();
      player.AddShape(world.clone(source, at(c), source.rotation())->get<BlendShape>());
    }
    const CellIx steps[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const CellIx& d : steps) {
      CellIx n{c[0] + d[0], c[1] + d[1], c[2] + d[2]};
      if (n[0] < left || n[0] > right || n[2] < depthMin || n[2] > 0) continue;
      if (seen.insert(n).second) open.push_back(n);
    }
  }
  return player.activeShapesCount() == size;
}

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
  if (!game.bot().finished()) r.error = "the level did not end within " + std::to_string(FrameLimit) + " frames";
  r.won = game.bot().lastWon();
  return r;
}

void PlayLevel(benchmark::State& state) {
  eng::Log::setConsoleLevel(eng::LogLevel::Warning);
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
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
