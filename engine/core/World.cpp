// The world is written in sections, one file each, sharing World::Impl (WorldImpl.h):
//   World.cpp          state and set-up: the current world, systems, services
//   WorldHooks.cpp     the guard around every component hook; creation, activation, enabling
//   WorldFrame.cpp     runFrame, the hook passes, before-first-frame
//   WorldRoutines.cpp  waits, resuming, stopping
//   WorldObjects.cpp   create, clone, destroy
//   WorldScenes.cpp    build list, loads, unloads, the active scene, templates
//   WorldLookups.cpp   what find/findAll walk, counts
// WorldAccess.cpp is the door the collaborators (scene objects, components, assets, routines)
// come through.
#include "engine/core/World.h"

#include <atomic>
#include <cassert>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"

namespace eng {

namespace {
World* g_current = nullptr;
std::atomic<uint64_t> g_systemsStamp{0};
}  // namespace

void World::systemsChanged() { systemsStamp_ = ++g_systemsStamp; }

World::Impl::Impl(World& world) : self(world) {}
World::Impl::~Impl() = default;

World::World() : impl_(std::make_unique<Impl>(*this)) {
  g_current = this;
  systemsChanged();
  Time::reset();
  impl_->kept = std::make_unique<Scene>("KeptAcrossLoads", "", -1);
  impl_->kept->loaded_ = true;
  impl_->templates = std::make_unique<Scene>("Templates", "", -1);
  impl_->input = std::make_unique<Input>();
  impl_->haptics = std::make_unique<Haptics>();
  impl_->assets = std::make_unique<Assets>(*this);
  impl_->scenesChanged();
}

World::~World() {
  Impl& m = *impl_;
  // Hooks of a world being torn down must not reach into half-freed scenes: free without hooks.
  m.tearingDown = true;
  for (auto& r : m.routines) r.handle.destroy();
  for (auto h : m.stoppedFrames) h.destroy();
  m.routines.clear();
  m.stoppedFrames.clear();
  m.timed.clear();
  m.endOfFrame.clear();
  for (auto& l : m.loads)
    if (l.parsed.valid()) l.parsed.wait();
  m.ordered.clear();
  for (auto& list : m.hookLists) list.clear();
  m.scenes.clear();
  m.kept.reset();
  m.templates.reset();
  m.systems.clear();
  systemsChanged();
  m.ownedSystems.clear();
  m.assets.reset();
  if (g_current == this) g_current = nullptr;
}

World& World::current() {
  assert(g_current && "no world exists");
  return *g_current;
}

bool World::exists() { return g_current != nullptr; }

void World::setPhysicsStep(float seconds) { Time::physicsStep_ = seconds > 0 ? seconds : 0.02f; }
void World::setMaxStepsPerFrame(int steps) { impl_->maxSteps = steps; }

void World::addSystem(WorldSystem* s) {
  impl_->systems.push_back(s);
  systemsChanged();
}

void World::removeSystem(WorldSystem* s) {
  std::erase(impl_->systems, s);
  systemsChanged();
}

WorldSystem& World::ownSystem(std::unique_ptr<WorldSystem> system) {
  WorldSystem& s = *system;
  impl_->ownedSystems.push_back(std::move(system));
  addSystem(&s);
  return s;
}

const std::vector<WorldSystem*>& World::systems() const { return impl_->systems; }

Input& World::input() { return *impl_->input; }
Haptics& World::haptics() { return *impl_->haptics; }
void World::setHaptics(std::unique_ptr<Haptics> h) { impl_->haptics = std::move(h); }
Assets& World::assets() { return *impl_->assets; }

}  // namespace eng
