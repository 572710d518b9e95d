// Cloning a 20-object template with components that hold values and references.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

namespace {

class Part : public eng::Component {
 public:
  ENG_REFLECTED() {
    // Built once, on the first call. The created counter is not registered here, so the type table
    // does not know of it, unlike the six fields that are.
    static const eng::TypeInfo& t = eng::describe<Part>("BenchPart")
                                        .base<eng::Component>()
                                        .field<&Part::count>()
                                        .field<&Part::weight>()
                                        .field<&Part::offset>()
                                        .field<&Part::label>()
                                        .field<&Part::root>()
                                        .field<&Part::siblings>()
                                        .done();
    return t;
  }
  void onCreated() override { ++created; }
  int32_t count = 3;
  float weight = 1.5f;
  eng::Vec3 offset{1, 2, 3};
  std::string label = "part";
  eng::Ref<eng::SceneObject> root;
  std::vector<eng::Ref<eng::SceneObject>> siblings;
  int created = 0;
};

class Marker : public eng::Component {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Marker>("BenchMarker").base<eng::Component>().field<&Marker::tag>().done();
    return t;
  }
  int32_t tag = 7;
};

/// A root with four branches of four objects each, plus three leaves: 20 objects, two
/// components on each.
eng::SceneObject* buildTemplate(eng::World& world) {
  eng::SceneObject* root = eng::WorldAccess::adoptTemplate(world, std::make_unique<eng::SceneObject>("Template"));
  std::vector<eng::SceneObject*> all{root};
  for (int b = 0; b < 4; ++b) {
    eng::SceneObject* at = root;
    // Each new object becomes the parent of the next, so a branch is a chain four deep, not four
    // siblings. Branch b fills all[1 + 4b] to all[4 + 4b]; with the root and three leaves that
    // makes 1 + 16 + 3 = 20.
    for (int d = 0; d < 4; ++d) all.push_back(at = world.createObject("Branch", at));
  }
  for (int l = 0; l < 3; ++l) all.push_back(world.createObject("Leaf", root));
  for (eng::SceneObject* o : all) {
    auto* p = o->add<Part>();
    p->root = root;
    // Indices 1, 5 and 9 are the top objects of the first three branches, so every reference a
    // part holds points inside the template itself.
    p->siblings = {all[1], all[5], all[9]};
    o->add<Marker>();
  }
  return root;
}

void CloneTwentyObjects(benchmark::State& state) {
  eng::World world;
  world.createScene("Bench");
  eng::SceneObject* tpl = buildTemplate(world);
  // Guards the factor 20 used for the item count below; after SkipWithError the timed loop does
  // not run.
  if (tpl->getAllInChildren<Part>(true).size() != 20) state.SkipWithError("the template is not 20 objects");
  std::vector<eng::SceneObject*> copies;
  // Reserved up front so that push_back never reallocates inside the timed loop.
  copies.reserve(256);
  for (auto _ : state) {
    copies.push_back(world.clone(*tpl));
    // Copies are destroyed with the clock stopped, in batches of 256, so the world never holds
    // more than 5,120 cloned objects and the cost of pausing is spread over many clones.
    if (copies.size() == 256) {
      state.PauseTiming();
      for (auto* c : copies) world.destroyNow(c);
      copies.clear();
      state.ResumeTiming();
    }
  }
  // Items are objects, not clones: 1,000 iterations report 20,000 items.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 20);
}

// Times the clone and its destruction as a pair, so copies do not pile up between iterations.
void CloneAndDestroyNow(benchmark::State& state) {
  eng::World world;
  world.createScene("Bench");
  eng::SceneObject* tpl = buildTemplate(world);
  for (auto _ : state) world.destroyNow(world.clone(*tpl));
}

}  // namespace

BENCHMARK(CloneTwentyObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(CloneAndDestroyNow)->Unit(benchmark::kMicrosecond);
