// What saving and reloading a model costs: the save text, the atomic write (temporary file,
// fsync, rename, folder fsync), the read and the field reader. Run on the disk that holds the
// data folder and on a memory file system, to show how much of it is the file system's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Type.h"
#include "game/core/HyperModel.h"
#include "game/core/SaveFileWriter.h"
#include "game/core/SaveMeAttribute.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameModel.h"

namespace {

/// The nine saved member kinds of the analytics model, under its member names.
class AnalyticsSizedModel : public HyperModel {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<AnalyticsSizedModel>("BenchAnalyticsSizedModel")
                                        .base<HyperModel>()
                                        .field<&AnalyticsSizedModel::CurrentLevelStarted>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::CurrentLevelStartTime>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::CurrentLevelTotalPlaytime>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::FirstTakenRewardedEver>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::GameLauched>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::GameLauchedTime>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::LastOnlineTime>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::NumSessions>(SaveMeAttribute{})
                                        .field<&AnalyticsSizedModel::SessionStartTime>(SaveMeAttribute{})
                                        .done();
    return t;
  }
  bool CurrentLevelStarted = true;
  int64_t CurrentLevelStartTime = 638'712'345'678'901'234;
  double CurrentLevelTotalPlaytime = 1234.5678;
  bool FirstTakenRewardedEver = true;
  bool GameLauched = true;
  int64_t GameLauchedTime = 638'700'000'000'000'000;
  int64_t LastOnlineTime = 638'712'345'600'000'000;
  int32_t NumSessions = 42;
  int64_t SessionStartTime = 638'712'345'000'000'000;
};

class BenchFolder {
 public:
  explicit BenchFolder(const std::filesystem::path& base) {
    static std::atomic<int> n{0};
    path_ = base / ("morphfall-save-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    eng::Files::setPersistentDataFolder(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

std::filesystem::path folderFor(const char* where) {
  return std::string(where) == "memory" && std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                     : std::filesystem::temp_directory_path();
}

template <class Model>
void saveAndLoad(benchmark::State& state, Model& model, const char* where) {
  BenchFolder folder(folderFor(where));
  for (auto _ : state) {
    if (!SaveMeEx::SaveMe(model)) state.SkipWithError("the save failed");
    SaveMeEx::LoadMe(model);
    benchmark::DoNotOptimize(model);
  }
}

void BM_GameModelSaveLoad(benchmark::State& state, const char* where) {
  GameModel model;
  model.setAssetName("GameModel");
  model.BestScore = 12;
  model.Level = 37;
  model.Money = 15'250;
  // BestScore is not reset by loading; the other two come from the file each round.
  saveAndLoad(state, model, where);
  if (model.Money != 15'250 || model.Level != 37) state.SkipWithError("the model did not come back");
}
BENCHMARK_CAPTURE(BM_GameModelSaveLoad, disk, "disk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameModelSaveLoad, memory, "memory")->Unit(benchmark::kMicrosecond);

void BM_AnalyticsSizedSaveLoad(benchmark::State& state, const char* where) {
  AnalyticsSizedModel model;
  model.setAssetName("AnalyticsModel");
  saveAndLoad(state, model, where);
  if (model.NumSessions != 42 || model.CurrentLevelTotalPlaytime != 1234.5678) state.SkipWithError("the model did not come back");
}
BENCHMARK_CAPTURE(BM_AnalyticsSizedSaveLoad, disk, "disk")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnalyticsSizedSaveLoad, memory, "memory")->Unit(benchmark::kMicrosecond);

// The text alone, without any file: the part of a save the game's own code spends.
void BM_AnalyticsSizedSaveText(benchmark::State& state) {
  AnalyticsSizedModel model;
  for (auto _ : state) benchmark::DoNotOptimize(SaveFileWriter::Write(&model, AnalyticsSizedModel::staticType()));
}
BENCHMARK(BM_AnalyticsSizedSaveText);

}  // namespace
