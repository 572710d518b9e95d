// A cold start, headless, to the start menu: what a player waits for between launching the game
// and the menu that takes the first tap.
//
//   ColdStartInProcess  a fresh world, the game's types and loaders, the real build list and boot
//                       scene, then frames of 1/60 s until the game model is in StartMenu; each
//                       round with a new, empty data folder (a first launch). The process is warm:
//                       the code is paged in, the files are in the page cache, the type tables
//                       are built and the analytics client (one per process) is open, all by a
//                       first boot before the measured rounds. Counters: frames (to StartMenu),
//                       game_ms (those frames' game time), first_boot_ms (that first boot)
//   ColdStartProcess    the whole program: fork, exec of morphfall --headless --frames N (N: the
//                       frames the first benchmark counted), its run and exit, with a new data
//                       folder each round; includes the loader, static set-up, the analytics
//                       client's start and the writes at quit. Each round also runs the floor
//                       program (start-floor: the same shared libraries, an empty main), the two
//                       alternating. Counters: cpu_ms and floor_cpu_ms (medians of the rounds'
//                       CPU time, user and system, of the child process) and over_floor, the
//                       median of the rounds' own ratios (each program run over the floor run just
//                       before it, so a load that comes and goes between rounds cancels out);
//                       CPU time, since the machine is shared.
//                       MORPHFALL_BENCH_PROGRAM names another build's program (a side-by-side run
//                       against an earlier build)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchFolders.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int FrameLimit = 600;

using bench::processFolder;
using bench::useBenchContent;

fs::path freshDataFolder() {
  static std::atomic<int> n{0};
  return processFolder() / ("run-" + std::to_string(n++));
}

struct ColdStart {
  int frames = 0;
  bool reached = false;
  std::string error;
};

/// The program's boot and frame loop, as the headless runner does them, up to StartMenu.
ColdStart bootToStartMenu(const fs::path& dataFolder) {
  ColdStart r;
  eng::Files::setPersistentDataFolder(dataFolder);
  eng::Random::seed(1);
  eng::HeadlessPlatform platform;
  auto world = std::make_unique<eng::World>();
  registerGameTypes();
  prepareWorld(*world);
  auto ui = std::make_unique<eng::UiSystem>(*world);
  world->input().setScreenSize({1080, 1920});
  if (!world->loadBuildList((eng::Files::contentFolder() / "scenes/build.json").string())) {
    r.error = "the build list did not load";
  } else if (!world->loadScene(0)) {
    r.error = "the boot scene did not load";
  } else {
    world->notifyFocus(true);
    auto* controller = world->find<GameController>();
    if (!controller || !controller->GameModel()) r.error = "the boot scene has no game controller with a model";
    while (r.error.empty() && r.frames < FrameLimit) {
      platform.pumpEvents(*world);
      world->runFrame(platform.nextFrameSeconds(), platform.realFrameSeconds());
      platform.present(*world);
      ++r.frames;
      if (controller->GameModel()->State == GameState::StartMenu) {
        r.reached = true;
        break;
      }
    }
    if (r.error.empty() && !r.reached) r.error = "no start menu within " + std::to_string(FrameLimit) + " frames";
  }
  ui.reset();
  world.reset();
  return r;
}

struct FirstBoot {
  int frames = -1;
  double ms = 0;
  std::string error;
};

/// The first boot of this process: the frames to StartMenu, and its time, which alone pays for
/// building the type tables and opening the analytics client.
const FirstBoot& firstBoot() {
  static const FirstBoot first = [] {
    FirstBoot f;
    fs::path folder = freshDataFolder();
    auto t0 = Clock::now();
    ColdStart r = bootToStartMenu(folder);
    f.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (r.reached) f.frames = r.frames;
    f.error = "the first boot failed: " + r.error;
    return f;
  }();
  return first;
}

void ColdStartInProcess(benchmark::State& state) {
  eng::Log::setConsoleLevel(eng::LogLevel::Warning);
  useBenchContent();
  processFolder();
  const FirstBoot& first = firstBoot();
  if (first.frames < 0) return state.SkipWithError(first.error.c_str());
  int frames = 0;
  for (auto _ : state) {
    fs::path folder = freshDataFolder();
    // Only the boot is timed; the world's teardown is not part of a start.
    auto t0 = Clock::now();
    ColdStart r = bootToStartMenu(folder);
    auto t1 = Clock::now();
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    frames = r.frames;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["frames"] = frames;
  state.counters["game_ms"] = frames * 1000.0 / 60.0;
  state.counters["first_boot_ms"] = first.ms;
}
BENCHMARK(ColdStartInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

struct ProgramRun {
  int code = -1;     // the exit code, or -1
  double cpuMs = 0;  // user and system time of the child
};

/// Runs the program to completion with its output thrown away.
ProgramRun runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ProgramRun run;
  pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, STDOUT_FILENO);
      ::dup2(devnull, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ColdStartProcess(benchmark::State& state) {
  eng::Log::setConsoleLevel(eng::LogLevel::Warning);
  useBenchContent();
  const char* other = std::getenv("MORPHFALL_BENCH_PROGRAM");
  const std::string program = other && *other ? std::string(other) : std::string(MORPHFALL_BIN_DIR) + "/morphfall";
  if (::access(program.c_str(), X_OK) != 0) return state.SkipWithError(("no program at " + program).c_str());
  const int frames = firstBoot().frames;
  if (frames < 0) return state.SkipWithError(firstBoot().error.c_str());
  const std::string floor = MORPHFALL_FLOOR_PROGRAM;
  if (::access(floor.c_str(), X_OK) != 0) return state.SkipWithError(("no floor program at " + floor).c_str());
  std::vector<double> cpu, floorCpu, ratios;
  for (auto _ : state) {
    ProgramRun under = runProgram({floor});
    if (under.code != 0) {
      state.SkipWithError(("the floor program exited with " + std::to_string(under.code)).c_str());
      break;
    }
    floorCpu.push_back(under.cpuMs);
    fs::path folder = freshDataFolder();
    auto t0 = Clock::now();
    ProgramRun run = runProgram({program, "--headless", "--frames", std::to_string(frames), "--data-dir", folder.string(), "--content",
                                 eng::Files::contentFolder().string()});
    auto t1 = Clock::now();
    if (run.code != 0) {
      state.SkipWithError(("the program exited with " + std::to_string(run.code)).c_str());
      break;
    }
    cpu.push_back(run.cpuMs);
    if (under.cpuMs > 0) ratios.push_back(run.cpuMs / under.cpuMs);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["frames"] = frames;
  state.counters["cpu_ms"] = median(cpu);
  state.counters["floor_cpu_ms"] = median(floorCpu);
  if (!ratios.empty()) state.counters["over_floor"] = median(ratios);
}
BENCHMARK(ColdStartProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
