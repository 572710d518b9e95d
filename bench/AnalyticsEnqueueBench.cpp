// What reporting one analytics event costs the frame: stamping it and putting it in the queue,
// with the background writer running as in the game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "sdk/analytics/AnalyticsClient.h"

namespace {
using namespace analyticsservice;

// A folder named by process id and a running number, made on construction and removed with its
// contents on destruction. Each benchmark declares it before the client, so the client is
// destroyed first and its folder outlasts it.
class BenchFolder {
 public:
  BenchFolder() {
    // Shared by all instances: the library may call a benchmark function several times to settle
    // the iteration count, and each call must get its own folder.
    static std::atomic<int> n{0};
    path_ = std::filesystem::temp_directory_path() /
            ("morphfall-analytics-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    // With an error code, remove_all reports a failed removal instead of throwing, which would end
    // the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Called after the timed loop, so reading the count is not measured. A count above zero means the
// timing includes events the client dropped.
void reportCounters(benchmark::State& state, const AnalyticsClient& client) {
  state.counters["dropped"] = static_cast<double>(client.droppedCount());
}

void BM_EnqueueDesignEventWithValue(benchmark::State& state) {
  BenchFolder folder;
  AnalyticsClient client;
  client.initialize(folder.path());
  for (auto _ : state) client.addDesignEvent("Levels:12:Completed", 83.25f);
  reportCounters(state, client);
}
BENCHMARK(BM_EnqueueDesignEventWithValue);

void BM_EnqueueProgressionEvent(benchmark::State& state) {
  BenchFolder folder;
  AnalyticsClient client;
  client.initialize(folder.path());
  for (auto _ : state) client.addProgressionEvent(ProgressionStatus::Start, "Level 12");
  reportCounters(state, client);
}
BENCHMARK(BM_EnqueueProgressionEvent);

void BM_EnqueueResourceEvent(benchmark::State& state) {
  BenchFolder folder;
  AnalyticsClient client;
  client.initialize(folder.path());
  for (auto _ : state) client.addResourceEvent(FlowType::Source, "Coins", 120.0f, "LevelReward", "Victory");
  reportCounters(state, client);
}
BENCHMARK(BM_EnqueueResourceEvent);

// The same with a host clock that costs nothing, to separate the clock from the queue.
void BM_EnqueueDesignEventHostClock(benchmark::State& state) {
  BenchFolder folder;
  AnalyticsClientSettings settings;
  std::int64_t ticks = 638'000'000'000'000'000;
  // Captures ticks by reference, so ticks must stay declared before the client, which is then
  // destroyed first. Each call returns a value one higher than the last.
  settings.clock = [&ticks] { return ++ticks; };
  AnalyticsClient client(settings);
  client.initialize(folder.path());
  for (auto _ : state) client.addDesignEvent("Levels:12:Completed", 83.25f);
  reportCounters(state, client);
}
BENCHMARK(BM_EnqueueDesignEventHostClock);

}  // namespace
