// Cost of the frame loop per component hook call: 10,000 components that each take every hook.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

namespace {

class Ticker : public eng::Component {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Ticker>("BenchTicker").base<eng::Component>().done();
    return t;
  }
  void onPhysicsStep() override { ++calls; }
  void onFrame() override { ++calls; }
  void onAfterFrame() override { ++calls; }
  int64_t calls = 0;
};

class LateTicker : public Ticker {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<LateTicker>("BenchLateTicker").base<Ticker>().order(50).done();
    return t;
  }
};

constexpr int Components = 10'000;
// One physics step per frame: three hook passes.
constexpr float Step = 0.02f;
constexpr int PassesPerFrame = 3;

/// depth 1: every object a root; deeper: chains of objects, the components on the deepest one.
void runLoop(benchmark::State& state, int depth) {
  eng::World world;
  world.createScene("Bench");
  for (int i = 0; i < Components / 1; ++i) {
    eng::SceneObject* o = nullptr;
    for (int d = 0; d < depth; ++d) o = world.createObject("O", o);
    if (i % 4 == 0) o->add<LateTicker>();
    else o->add<Ticker>();
  }
  world.runFrame(Step);  // before-first-frame for everyone
  for (auto _ : state) world.runFrame(Step);
  int64_t calls = static_cast<int64_t>(state.iterations()) * Components * PassesPerFrame;
  state.counters["hook_calls"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FlatObjects(benchmark::State& state) { runLoop(state, 1); }
void ObjectsEightDeep(benchmark::State& state) { runLoop(state, 8); }

}  // namespace

BENCHMARK(FlatObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(ObjectsEightDeep)->Unit(benchmark::kMicrosecond);
