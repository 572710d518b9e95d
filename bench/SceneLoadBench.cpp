// Loading a 500-object scene from JSON text: parse, objects, components through their tables,
// references resolved, created hooks.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

namespace {

// Block and Spin give the loader two component types, with fields ranging from numbers to an
// object reference, that the generated text names as BenchBlock and BenchSpin. The benchmark has
// both described, builds the text once, then loads it repeatedly into the same world. Each loaded
// scene is checked and unloaded with the timer paused, so rounds do not pile up and only loading
// is timed.
class Block : public eng::Component {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Block>("BenchBlock")
                                        .base<eng::Component>()
                                        .field<&Block::hits>()
                                        .field<&Block::mass>()
                                        .field<&Block::tint>()
                                        .field<&Block::title>()
                                        .field<&Block::next>()
                                        .done();
    return t;
  }
  void onCreated() override { ++created; }
  int32_t hits = 0;
  float mass = 1;
  eng::Color tint;
  std::string title;
  eng::Ref<eng::SceneObject> next;
  // Absent from the field table above; only onCreated changes it.
  int created = 0;
};

class Spin : public eng::Component {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t =
        eng::describe<Spin>("BenchSpin").base<eng::Component>().field<&Spin::axis>().field<&Spin::speed>().done();
    return t;
  }
  eng::Vec3 axis{0, 1, 0};
  float speed = 0;
};

/// 100 roots with four children each.
std::string sceneText() {
  std::string s = R"({"render": {"ambient": "#404850"}, "objects": [)";
  int id = 0;
  // Leaves the object's closing brace off, so the caller can still append children. Each next
  // names the following id, usually an object further on in the text: b4, the first root's last
  // child, points to b5, the second root, and b499 wraps to b0.
  auto object = [&](int n) {
    std::string o = R"({"name": "Block )" + std::to_string(n) + R"(", "id": "b)" + std::to_string(n) + R"(", "position": [)" +
                    std::to_string(n % 17) + ", " + std::to_string(n % 5) + R"(, 0.5], "rotation": [0, )" + std::to_string(n % 360) +
                    R"(, 0], "components": [{"type": "BenchBlock", "hits": )" + std::to_string(n % 7) +
                    R"(, "mass": 2.5, "tint": "#FF8040", "title": "block", "next": {"ref": "b)" + std::to_string((n + 1) % 500) +
                    R"("}}, {"type": "BenchSpin", "axis": [0, 0, 1], "speed": 90}])";
    return o;
  };
  for (int r = 0; r < 100; ++r) {
    if (r) s += ",";
    s += object(id++) + R"(, "children": [)";
    for (int c = 0; c < 4; ++c) s += (c ? "," : "") + object(id++) + "}";
    s += "]}";
  }
  s += "]}";
  return s;
}

void LoadFiveHundredObjects(benchmark::State& state) {
  // The tables are function-local statics, so these calls keep their construction out of the timed
  // loop.
  Block::staticType();
  Spin::staticType();
  const std::string text = sceneText();
  eng::World world;
  world.createScene("Bench");
  eng::LogCapture log;
  for (auto _ : state) {
    eng::Scene* s = world.loadSceneFromText(text, "Level", "bench.json");
    state.PauseTiming();
    // 100 roots plus 400 children make 500. The log is not cleared between rounds, so one captured
    // line fails every later check too.
    if (!s || s->allObjects().size() != 500 || !log.lines().empty()) state.SkipWithError("the scene did not load cleanly");
    world.unloadSceneAsync(s);
    world.runFrame(0.02f);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(LoadFiveHundredObjects)->Unit(benchmark::kMillisecond);
