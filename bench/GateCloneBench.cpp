// What a multiplier gate costs when a group passes it at once. 100 shapes in a 10 × 10 grid enter
// an x2 gate in the same physics step, so the gate makes 100 clones in one frame: each a
// copy of a shape's object tree (body, colliders, skinned mesh, blend shape), joined to the player's
// group (parented, woken) and built into a Bullet body. Beside it, 100 bare Bullet spheres are
// added to a bare world holding the same group.
//
// Two kinds of shape: "plain" (body, sphere, skinned mesh, blend shape) and "template" (the
// ShapeBall content template, which also carries the wall destroyer, its switched-off box and the
// blend switch).
//
//   CloneBurst/kind       the 100 clones against 100 bare bodies; counters clone_us, raw_add_us, ratio,
//                         engine_copies_us (the same copies made by the world alone, no gate) and
//                         gate_share (the part of clone_us that is the gate's and the group's own)
//   StepAroundBurst/kind/n  frames of a falling group of n before 100 of it pass the gate, the first
//                         frame after and the frames after; beside them the same steps of a bare
//                         Bullet twin (the same bodies, the same lift, the 100 new ones added where
//                         the clones stand). Counters before_ms, first_after_ms, after_ms, the
//                         engine's after_over_before and first_over_before, the twin's
//                         raw_after_over_before and raw_first_over_before, and the engine against
//                         the twin before and after; growth_over_raw_growth is the engine's
//                         after_over_before divided by the twin's
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/MultiplierGate.h"
#include "game/gameplay/PlayerController.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float Step = 0.02f;
constexpr int Burst = 100;
constexpr float Lift = 9;  // the light form's, as in the templates
constexpr float Mass = 0.5f;
constexpr int Frames = 20;
constexpr float Radius = 0.5f;
constexpr float Spacing = 1.1f;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

/// Cell i of the group: layers of 10 × 10 from height y up.
eng::Vec3 cell(int i, float y) {
  return {(i % 10 - 4.5f) * Spacing, y + static_cast<float>(i / 100) * Spacing, ((i / 10) % 10 - 4.5f) * Spacing};
}

// ---------------------------------------------------------------------------------------------
// Bare Bullet: a floor and spheres, with the engine's settings (groups, damping, one fixed step).

class RawGroup {
 public:
  explicit RawGroup(int n) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    floorShape_ = std::make_unique<btBoxShape>(btVector3(40, 0.5f, 40));
    floor_.setCollisionShape(floorShape_.get());
    floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -30.5f, 0)));
    floor_.forceActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(&floor_, 4, 1 | 16);
    for (int i = 0; i < n; ++i) add(cell(i, 0));
  }
  ~RawGroup() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    world_.removeCollisionObject(&floor_);
  }
  void add(const eng::Vec3& at) {
    shapes_.push_back(std::make_unique<btSphereShape>(Radius));
    btVector3 inertia;
    shapes_.back()->calculateLocalInertia(Mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(Mass, nullptr, shapes_.back().get(), inertia);
    auto b = std::make_unique<btRigidBody>(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    b->setInterpolationWorldTransform(b->getWorldTransform());
    b->setDamping(0.2f, 0.5f);
    world_.addRigidBody(b.get(), 1, 31);
    bodies_.push_back(std::move(b));
  }
  /// One step, with the lift the shapes get on their velocity first.
  void step() {
    for (auto& b : bodies_) b->setLinearVelocity(b->getLinearVelocity() + btVector3(0, Lift * Step, 0));
    world_.stepSimulation(Step, 0, Step);
  }
  eng::Vec3 position(size_t i) const {
    const btVector3& o = bodies_[i]->getWorldTransform().getOrigin();
    return {o.x(), o.y(), o.z()};
  }
  void removeLast(int n) {
    for (int i = 0; i < n; ++i) {
      world_.removeRigidBody(bodies_.back().get());
      bodies_.pop_back();
      shapes_.pop_back();
    }
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::unique_ptr<btCollisionShape> floorShape_;
  btCollisionObject floor_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// ---------------------------------------------------------------------------------------------
// The engine: a player's group standing in an x2 gate, a floor far below

class GateGroup {
 public:
  GateGroup(bool fromTemplate, int n) {
    static std::atomic<int> count{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("morphfall-gate-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    eng::Files::setPersistentDataFolder(folder_);
    world_ = std::make_unique<eng::World>();
    eng::registerPhysicsTypes();
    eng::registerRenderTypes();
    eng::registerUiTypes();
    registerGameplayTypes();
    // The template names a sound and materials: the game's loaders read them, as in a level.
    prepareWorld(*world_);
    world_->createScene("Bench");
    world_->setPhysicsStep(Step);

    eng::SceneObject* floor = world_->createObject("Floor");
    floor->setPosition({0, -30.5f, 0});
    floor->add<eng::BoxCollider>()->setSize({80, 1, 80});
    player_ = world_->createObject("Player")->add<PlayerController>();
    gate_ = makeGate();

    eng::SceneObject* source = fromTemplate ? world_->assets().templateRoot("ShapeBall") : plainShape();
    for (int i = 0; i < n; ++i) {
      BlendShape* s = world_->clone(*source, cell(i, 0), eng::Quat(1, 0, 0, 0))->get<BlendShape>();
      player_->AddShape(s);
      group_.push_back(s);
    }
    // The plain source was an idle shape of the level until now.
    if (!fromTemplate) world_->destroyNow(source);
    eng::Physics::of(*world_).flush();
  }
  ~GateGroup() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void frame() { world_->runFrame(Step); }
  /// The first 100 of the group enter the gate: 100 clones, joined and built into bodies.
  void burst() {
    for (int i = 0; i < Burst; ++i) gate_->onTriggerBegin(*group_[static_cast<size_t>(i)]->object().get<eng::SphereCollider>());
    eng::Physics::of(*world_).flush();
  }
  /// Removes the clones and lets the gate forget the group, for the next burst.
  void undo() {
    for (size_t i = 0; i < gate_->processed.size(); ++i)
      if (BlendShape* s = gate_->processed[i].get(); s && !isMember(s)) world_->destroyNow(&s->object());
    gate_->processed.clear();
    eng::Physics::of(*world_).flush();
    // A frame between bursts, as in play: the tween manager drops the flashes it killed.
    frame();
  }
  int shapes() const { return player_->activeShapesCount(); }
  eng::Vec3 position(size_t i) const { return group_[i]->object().position(); }
  /// The engine's share alone: 100 copies of the group's shapes made and built into bodies, with
  /// no gate and no group to join; they are removed again before the next burst.
  void copiesOnly() {
    copies_.clear();
    for (int i = 0; i < Burst; ++i) {
      const eng::SceneObject& o = group_[static_cast<size_t>(i)]->object();
      copies_.push_back(world_->clone(o, o.position(), o.rotation()));
    }
    eng::Physics::of(*world_).flush();
  }
  void undoCopies() {
    for (eng::SceneObject* o : copies_) world_->destroyNow(o);
    copies_.clear();
    eng::Physics::of(*world_).flush();
    frame();
  }

 private:
  bool isMember(const BlendShape* s) const {
    for (const BlendShape* m : group_)
      if (m == s) return true;
    return false;
  }
  MultiplierGate* makeGate() {
    eng::SceneObject* o = world_->createObject("Gate");
    o->setPosition({0, 50, 0});  // away from the group: it enters only when told to
    o->setActive(false);
    auto* box = o->add<eng::BoxCollider>();
    box->setTrigger(true);
    box->setSize({12, 1, 12});
    auto* gate = o->add<MultiplierGate>();
    gate->factor = 2;
    auto* glow = world_->createObject("Glow", o)->add<eng::MeshRenderer>();
    glow->material = std::make_shared<eng::Material>();
    gate->blinkRenderer = glow;
    world_->createObject("Label", o)->add<eng::Text>();
    o->setActive(true);
    return gate;
  }
  eng::SceneObject* plainShape() {
    eng::SceneObject* o = world_->createObject("Plain");
    o->setActive(false);
    o->add<eng::RigidBody>();
    o->add<eng::SphereCollider>()->setRadius(Radius);
    auto* skin = world_->createObject("Mesh", o)->add<eng::SkinnedMeshRenderer>();
    skin->mesh = eng::Mesh::makeMorph("ballToDisc");
    auto* s = o->add<BlendShape>();
    s->materialA = std::make_shared<eng::Material>();
    s->materialB = std::make_shared<eng::Material>();
    s->materialSleep = std::make_shared<eng::Material>();
    s->massA = Mass;
    s->massB = 3;
    s->upForceA = Lift;
    o->setActive(true);
    return o;
  }

  std::filesystem::path folder_;
  std::unique_ptr<eng::World> world_;
  PlayerController* player_ = nullptr;
  MultiplierGate* gate_ = nullptr;
  std::vector<BlendShape*> group_;
  std::vector<eng::SceneObject*> copies_;
};

void CloneBurst(benchmark::State& state) {
  GateGroup engine(state.range(0) == 1, Burst);
  RawGroup raw(Burst);
  for (int i = 0; i < 5; ++i) engine.frame();
  double clone = 0, add = 0, copies = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.burst();
    auto t1 = Clock::now();
    for (int i = 0; i < Burst; ++i) raw.add(cell(i, 0));
    auto t2 = Clock::now();
    engine.undo();
    raw.removeLast(Burst);
    auto t3 = Clock::now();
    engine.copiesOnly();
    auto t4 = Clock::now();
    engine.undoCopies();
    clone += seconds(t0, t1);
    add += seconds(t1, t2);
    copies += seconds(t3, t4);
    state.SetIterationTime(seconds(t0, t2));
  }
  double k = static_cast<double>(state.iterations());
  state.counters["clone_us"] = clone / k * 1e6;
  state.counters["raw_add_us"] = add / k * 1e6;
  state.counters["ratio"] = clone / add;
  state.counters["engine_copies_us"] = copies / k * 1e6;
  state.counters["gate_share"] = (clone - copies) / clone;
}

void StepAroundBurst(benchmark::State& state) {
  const int n = static_cast<int>(state.range(1));
  double before = 0, first = 0, after = 0, rawBefore = 0, rawFirst = 0, rawAfter = 0;
  int shapesBefore = 0, shapesAfter = 0;
  auto frames = [](auto& group, auto step, int count) {
    auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) step(group);
    return seconds(t0, Clock::now()) / count;
  };
  auto engineFrame = [](GateGroup& g) { g.frame(); };
  auto rawStep = [](RawGroup& r) { r.step(); };
  for (auto _ : state) {
    GateGroup engine(state.range(0) == 1, n);
    RawGroup raw(n);
    frames(engine, engineFrame, 5);
    frames(raw, rawStep, 5);
    shapesBefore = engine.shapes();
    const double b = frames(engine, engineFrame, Frames);
    rawBefore += frames(raw, rawStep, Frames);
    engine.burst();
    for (int i = 0; i < Burst; ++i) raw.add(raw.position(static_cast<size_t>(i)));
    shapesAfter = engine.shapes();
    const double f = frames(engine, engineFrame, 1);
    rawFirst += frames(raw, rawStep, 1);
    const double a = frames(engine, engineFrame, Frames);
    rawAfter += frames(raw, rawStep, Frames);
    before += b;
    first += f;
    after += a;
    state.SetIterationTime((b + f + a) / 3);
  }
  double k = static_cast<double>(state.iterations());
  state.counters["shapes_before"] = shapesBefore;
  state.counters["shapes_after"] = shapesAfter;
  state.counters["before_ms"] = before / k * 1e3;
  state.counters["first_after_ms"] = first / k * 1e3;
  state.counters["after_ms"] = after / k * 1e3;
  state.counters["after_over_before"] = after / before;
  state.counters["first_over_before"] = first / before;
  state.counters["raw_after_over_before"] = rawAfter / rawBefore;
  state.counters["raw_first_over_before"] = rawFirst / rawBefore;
  state.counters["after_over_raw_after"] = after / rawAfter;
  state.counters["before_over_raw_before"] = before / rawBefore;
  // How much more the burst costs the engine's frames than it costs Bullet's own steps.
  state.counters["growth_over_raw_growth"] = (after / before) / (rawAfter / rawBefore);
}

}  // namespace

// Argument: 0 plain shapes, 1 the ShapeBall template.
BENCHMARK(CloneBurst)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Arguments: the kind of shape, and the size of the group (the first 100 pass the gate).
BENCHMARK(StepAroundBurst)->ArgsProduct({{0, 1}, {100, 400}})->UseManualTime()->Unit(benchmark::kMillisecond);
