// What the tween manager costs the frame: a thousand running tweens ticked once per frame, on
// plain floats and on scene-object scales, beside the same frame with no tweens at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

void BM_FrameWithoutTweens(benchmark::State& state) {
  eng::World world;
  world.createScene("Bench");
  eng::Tweens::of(world);
  for (auto _ : state) world.runFrame(FrameTime);
}
BENCHMARK(BM_FrameWithoutTweens);

void BM_TickFloatTweens(benchmark::State& state) {
  eng::World world;
  world.createScene("Bench");
  auto& tweens = eng::Tweens::of(world);
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  // Endless yoyo loops of different lengths, so none ends and they do not all sit on one phase.
  for (size_t i = 0; i < values.size(); ++i)
    tweens.floatTo(&values[i], 1, 0.5f + 0.001f * static_cast<float>(i)).loops(-1, eng::LoopType::Yoyo);
  for (auto _ : state) {
    world.runFrame(FrameTime);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["active"] = static_cast<double>(tweens.activeCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickFloatTweens)->Arg(1000);

void BM_TickScaleTweens(benchmark::State& state) {
  eng::World world;
  world.createScene("Bench");
  auto& tweens = eng::Tweens::of(world);
  for (int64_t i = 0; i < state.range(0); ++i) {
    eng::SceneObject* o = world.createObject("Shape");
    tweens.scaleTo(*o, 2.0f, 0.5f + 0.001f * static_cast<float>(i)).ease(eng::Ease::OutBack).loops(-1, eng::LoopType::Yoyo);
  }
  for (auto _ : state) world.runFrame(FrameTime);
  state.counters["active"] = static_cast<double>(tweens.activeCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickScaleTweens)->Arg(1000);

}  // namespace
