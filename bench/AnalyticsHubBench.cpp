// What one analytics report costs the frame when it goes through the hub to the service provider:
// building the event name, the hub's and the provider's calls, and the client's queueing, with the
// client's background writer running as in the game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/monetisation/RemoteAnalyticsProvider.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace {

/// A world whose data folder is a fresh temporary folder, with a hub wired to the service provider.
class HubRig {
 public:
  HubRig() {
    static std::atomic<int> n{0};
    folder_ =
        std::filesystem::temp_directory_path() / ("morphfall-hub-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    eng::Files::setPersistentDataFolder(folder_);
    registerMonetisationTypes();
    world_ = std::make_unique<eng::World>();
    world_->createScene("Boot");
    auto* o = world_->createObject("Analytics");
    auto* provider = o->add<RemoteAnalyticsProvider>();
    provider->useClient(*client_);
    o->setActive(false);
    hub_ = o->add<Analytics>();
    hub_->Model = std::make_shared<AnalyticsModel>();
    hub_->Model->setAssetName("BenchAnalyticsModel");
    hub_->ProviderBase = provider;
    o->setActive(true);
  }
  ~HubRig() {
    world_.reset();
    client_.reset();  // writes what is queued while the folder still exists
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  Analytics& hub() { return *hub_; }
  const analyticsservice::AnalyticsClient& client() const { return *client_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<analyticsservice::AnalyticsClient> client_ = std::make_unique<analyticsservice::AnalyticsClient>();
  std::unique_ptr<eng::World> world_;
  Analytics* hub_ = nullptr;
};

void BM_HubInterstitialRequest(benchmark::State& state) {
  HubRig rig;
  int32_t level = 12;
  for (auto _ : state) rig.hub().InterstitialShowSucceeded(level);
  state.counters["dropped"] = static_cast<double>(rig.client().droppedCount());
}
BENCHMARK(BM_HubInterstitialRequest);

void BM_HubRewardedTriggered(benchmark::State& state) {
  HubRig rig;
  std::string reason = "ExtraCoins";
  for (auto _ : state) rig.hub().RewardedTriggered(reason, 12);
  state.counters["dropped"] = static_cast<double>(rig.client().droppedCount());
}
BENCHMARK(BM_HubRewardedTriggered);

// A retry of a level already started: the progression event alone, the model is not saved.
void BM_HubLevelRetryStarted(benchmark::State& state) {
  HubRig rig;
  rig.hub().LevelStarted(12);
  for (auto _ : state) rig.hub().LevelStarted(12);
  state.counters["dropped"] = static_cast<double>(rig.client().droppedCount());
}
BENCHMARK(BM_HubLevelRetryStarted);

}  // namespace
