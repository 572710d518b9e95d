// What the engine's physics layer costs on top of Bullet itself. The same falling pile of awake
// spheres (they drop onto a ramp, roll down and heap up against a wall) is built twice in one run:
// once as scene objects with RigidBody and SphereCollider stepped by World::runFrame, once as bare
// Bullet bodies with the same settings stepped by stepSimulation. Both see the same bodies in the
// same order, so Bullet does the same work in both; the difference is the engine's sync, write-back,
// contact lists and dispatch, plus the rest of an (otherwise empty) frame.
//
// Each measured window is the same slice of the fall (frames Warmup..Warmup+Window of a fresh
// pile), so the two sides are compared on equal ground. Reported time is per window; the counters
// give it per frame.
//
//   PileEngine/N, PileRaw/N    one side each; counter frame_ms
//   PileRatio/N                both sides stepped in turns, frame by frame; counters engine_ms,
//                              raw_ms, ratio, and divergence (largest distance between a sphere's
//                              two poses at the end: 0 when Bullet did the very same work)
//   CloneBurst/N               100 clones of a sphere of the pile (clone_us: the scene copies,
//                              build_us: their Bullet bodies) against 100 bare Bullet bodies added
//                              to the same pile (raw_add_us); ratio = (clone + build) / raw add;
//                              plain_clone_us: the same burst of objects without physics
//   StepAfterBurst/N           frames before a burst of 100 new bodies, the first frame after it
//                              (the engine builds the bodies there) and the frames after it, for
//                              the engine and, stepped in turns with it, bare Bullet
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float Step = 0.02f;
constexpr int Warmup = 30;
constexpr int Window = 120;
constexpr int BurstSize = 100;
constexpr float Radius = 0.5f;
constexpr float Spacing = 1.05f;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// ---------------------------------------------------------------------------------------------
// The scene both sides build

struct StaticBox {
  eng::Vec3 center, size;
  eng::Quat rotation;
};

std::vector<StaticBox> statics() {
  return {
      {{0, -0.5f, 0}, {60, 1, 60}, eng::Quat(1, 0, 0, 0)},                                    // floor
      {{0, 4, 4}, {14, 0.5f, 16}, glm::angleAxis(glm::radians(-20.0f), eng::Vec3(1, 0, 0))},  // ramp, down toward -z
      {{0, 2, -10}, {14, 4, 1}, eng::Quat(1, 0, 0, 0)},                                       // the wall they heap against
  };
}

/// Sphere centres: a block of 10 by 10 columns, as many layers as it takes, above the ramp's top.
std::vector<eng::Vec3> spawnPoints(int n, float lift = 0) {
  std::vector<eng::Vec3> out;
  for (int i = 0; i < n; ++i) {
    int x = i % 10, z = (i / 10) % 10, y = i / 100;
    out.emplace_back((x - 4.5f) * Spacing, 9.0f + lift + y * Spacing, 4.0f + (z - 4.5f) * Spacing);
  }
  return out;
}

btVector3 bt(const eng::Vec3& v) { return btVector3(v.x, v.y, v.z); }

// ---------------------------------------------------------------------------------------------
// Bare Bullet, with the engine's settings: the same groups, activation of static objects,
// damping (no linear drag, 0.05 angular), one step of exactly Step, no substeps.

class RawPile {
 public:
  explicit RawPile(int n) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    for (const StaticBox& s : statics()) {
      shapes_.push_back(std::make_unique<btBoxShape>(bt(s.size * 0.5f)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes_.back().get());
      // Normalised as a scene object's rotation is, so both worlds hold the very same ramp.
      eng::Quat q = glm::normalize(s.rotation);
      o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(s.center)));
      o->forceActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(o.get(), 4, 1 | 16);
      statics_.push_back(std::move(o));
    }
    for (const eng::Vec3& p : spawnPoints(n)) add(p);
  }
  ~RawPile() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }

  void add(const eng::Vec3& at) {
    shapes_.push_back(std::make_unique<btSphereShape>(Radius));
    btVector3 inertia;
    shapes_.back()->calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes_.back().get(), inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
    b->setInterpolationWorldTransform(b->getWorldTransform());
    b->setDamping(0, 0.05f);
    world_.addRigidBody(b.get(), 1, 31);
    bodies_.push_back(std::move(b));
  }
  void removeLast(int n) {
    for (int i = 0; i < n; ++i) {
      world_.removeRigidBody(bodies_.back().get());
      bodies_.pop_back();
      shapes_.pop_back();
    }
  }
  void step() { world_.stepSimulation(Step, 0, Step); }
  eng::Vec3 position(size_t i) const {
    const btVector3& o = bodies_[i]->getWorldTransform().getOrigin();
    return {o.x(), o.y(), o.z()};
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// ---------------------------------------------------------------------------------------------
// The engine: scene objects in a world, a frame per physics step

/// Stands in for a physics component with as many authored fields, to show what cloning costs the
/// world before physics does anything.
struct PlainPart : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<PlainPart>("BenchPlainPart")
                                        .base<eng::Component>()
                                        .field<&PlainPart::a>()
                                        .field<&PlainPart::b>()
                                        .field<&PlainPart::c>()
                                        .done();
    return t;
  }
  float a = 1, b = 0;
  bool c = true;
};

class EnginePile {
 public:
  explicit EnginePile(int n) {
    static std::atomic<int> count{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("morphfall-physics-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    eng::Files::setPersistentDataFolder(folder_);
    eng::registerPhysicsTypes();
    world_ = std::make_unique<eng::World>();
    world_->createScene("Pile");
    world_->setPhysicsStep(Step);
    for (const StaticBox& s : statics()) {
      auto* o = world_->createObject("Static");
      o->setPosition(s.center);
      o->setRotation(s.rotation);
      o->add<eng::BoxCollider>()->setSize(s.size);
    }
    for (const eng::Vec3& p : spawnPoints(n)) {
      auto* o = world_->createObject("Sphere");
      o->setPosition(p);
      o->add<eng::RigidBody>();
      o->add<eng::SphereCollider>()->setRadius(Radius);
      spheres_.push_back(o);
    }
    plain_ = world_->createObject("Plain");
    plain_->add<PlainPart>();
    plain_->add<PlainPart>();
  }
  ~EnginePile() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void frame() { world_->runFrame(Step); }
  eng::World& world() { return *world_; }
  eng::SceneObject& sphere(size_t i) { return *spheres_[i]; }
  size_t sphereCount() const { return spheres_.size(); }

  /// BurstSize clones of the first sphere, in a block above the pile (bodies not built yet).
  std::vector<eng::SceneObject*> burst() {
    std::vector<eng::SceneObject*> made;
    for (const eng::Vec3& p : spawnPoints(BurstSize, 12)) made.push_back(world_->clone(*spheres_.front(), p, eng::Quat(1, 0, 0, 0)));
    return made;
  }
  /// Builds the Bullet bodies of what was added since the last step.
  void build() { eng::Physics::of(*world_).flush(); }
  /// The same burst of an object with two components that are not physics ones.
  std::vector<eng::SceneObject*> plainBurst() {
    std::vector<eng::SceneObject*> made;
    for (const eng::Vec3& p : spawnPoints(BurstSize, 12)) made.push_back(world_->clone(*plain_, p, eng::Quat(1, 0, 0, 0)));
    return made;
  }
  void remove(const std::vector<eng::SceneObject*>& objects) {
    for (auto* o : objects) world_->destroyNow(o);
    eng::Physics::of(*world_).flush();
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<eng::World> world_;
  std::vector<eng::SceneObject*> spheres_;
  eng::SceneObject* plain_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The pile, one side at a time and both

template <class Pile, class StepFn>
double window(Pile& pile, StepFn step) {
  for (int i = 0; i < Warmup; ++i) step(pile);
  auto t0 = Clock::now();
  for (int i = 0; i < Window; ++i) step(pile);
  return seconds(t0, Clock::now());
}

void perFrame(benchmark::State& state, const char* name, double total) {
  state.counters[name] = total / (static_cast<double>(state.iterations()) * Window) * 1e3;
}

void PileEngine(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    EnginePile pile(static_cast<int>(state.range(0)));
    double t = window(pile, [](EnginePile& p) { p.frame(); });
    total += t;
    state.SetIterationTime(t);
  }
  perFrame(state, "frame_ms", total);
}

void PileRaw(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    RawPile pile(static_cast<int>(state.range(0)));
    double t = window(pile, [](RawPile& p) { p.step(); });
    total += t;
    state.SetIterationTime(t);
  }
  perFrame(state, "frame_ms", total);
}

void PileRatio(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  double engine = 0, raw = 0, divergence = 0;
  for (auto _ : state) {
    EnginePile e(n);
    RawPile r(n);
    for (int i = 0; i < Warmup; ++i) {
      e.frame();
      r.step();
    }
    // Frame by frame, in turns, so both sides meet the same machine load.
    double te = 0, tr = 0;
    for (int i = 0; i < Window; ++i) {
      auto t0 = Clock::now();
      if (i % 2) r.step();
      else e.frame();
      auto t1 = Clock::now();
      if (i % 2) e.frame();
      else r.step();
      auto t2 = Clock::now();
      te += seconds(i % 2 ? t1 : t0, i % 2 ? t2 : t1);
      tr += seconds(i % 2 ? t0 : t1, i % 2 ? t1 : t2);
    }
    engine += te;
    raw += tr;
    for (size_t i = 0; i < e.sphereCount(); ++i)
      divergence = std::max(divergence, static_cast<double>(glm::distance(e.sphere(i).position(), r.position(i))));
    state.SetIterationTime(te + tr);
  }
  perFrame(state, "engine_ms", engine);
  perFrame(state, "raw_ms", raw);
  state.counters["ratio"] = engine / raw;
  state.counters["divergence"] = divergence;
}

// ---------------------------------------------------------------------------------------------
// A burst of new bodies in one frame, and the frames around it

void CloneBurst(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  EnginePile e(n);
  RawPile r(n);
  for (int i = 0; i < Warmup; ++i) {
    e.frame();
    r.step();
  }
  double clone = 0, build = 0, add = 0, plain = 0;
  for (auto _ : state) {
    auto p0 = Clock::now();
    auto twins = e.plainBurst();
    plain += seconds(p0, Clock::now());
    e.remove(twins);
    auto t0 = Clock::now();
    auto made = e.burst();
    auto t1 = Clock::now();
    e.build();
    auto t2 = Clock::now();
    for (const eng::Vec3& p : spawnPoints(BurstSize, 12)) r.add(p);
    auto t3 = Clock::now();
    clone += seconds(t0, t1);
    build += seconds(t1, t2);
    add += seconds(t2, t3);
    state.SetIterationTime(seconds(t0, t3));
    e.remove(made);
    r.removeLast(BurstSize);
  }
  double k = static_cast<double>(state.iterations());
  state.counters["clone_us"] = clone / k * 1e6;
  state.counters["build_us"] = build / k * 1e6;
  state.counters["plain_clone_us"] = plain / k * 1e6;
  state.counters["raw_add_us"] = add / k * 1e6;
  state.counters["ratio"] = (clone + build) / add;
  state.counters["build_over_raw"] = build / add;
}

void StepAfterBurst(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  constexpr int Frames = 20;
  // Engine and bare Bullet side by side, stepped in turns: [0] engine, [1] raw.
  double before[2] = {0, 0}, first[2] = {0, 0}, after[2] = {0, 0};
  for (auto _ : state) {
    EnginePile e(n);
    RawPile r(n);
    for (int i = 0; i < Warmup + Window - Frames; ++i) {
      e.frame();
      r.step();
    }
    auto timed = [&](double* sums, int frames) {
      for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        e.frame();
        auto t1 = Clock::now();
        r.step();
        auto t2 = Clock::now();
        sums[0] += seconds(t0, t1);
        sums[1] += seconds(t1, t2);
      }
    };
    auto start = Clock::now();
    timed(before, Frames);
    e.burst();
    for (const eng::Vec3& p : spawnPoints(BurstSize, 12)) r.add(p);
    timed(first, 1);  // the engine builds the clones' bodies in this one, then steps
    timed(after, Frames);
    state.SetIterationTime(seconds(start, Clock::now()));
  }
  double k = static_cast<double>(state.iterations());
  for (int side = 0; side < 2; ++side) {
    const char* name = side == 0 ? "" : "raw_";
    state.counters[std::string(name) + "before_ms"] = before[side] / (k * Frames) * 1e3;
    state.counters[std::string(name) + "first_after_ms"] = first[side] / k * 1e3;
    state.counters[std::string(name) + "after_ms"] = after[side] / (k * Frames) * 1e3;
  }
  state.counters["after_over_before"] = after[0] / before[0];
  state.counters["first_over_before"] = first[0] / (before[0] / Frames);
  state.counters["raw_first_over_before"] = first[1] / (before[1] / Frames);
  state.counters["first_over_raw_first"] = first[0] / first[1];
}

}  // namespace

// Fixed iteration counts: every iteration is a whole fresh pile, and big piles are slow to build.
#define PILE_SIZES(b)                                                                     \
  BENCHMARK(b)->Arg(50)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);  \
  BENCHMARK(b)->Arg(200)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond); \
  BENCHMARK(b)->Arg(1000)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond)
PILE_SIZES(PileEngine);
PILE_SIZES(PileRaw);
PILE_SIZES(PileRatio);
BENCHMARK(CloneBurst)->Arg(200)->Arg(1000)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StepAfterBurst)->Arg(200)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StepAfterBurst)->Arg(1000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
