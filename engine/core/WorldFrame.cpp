// The world's frame: runFrame, the hook passes, before-first-frame.
#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"

namespace eng {

namespace {

// Drops the blanks that removed components left and merges `fresh` (sorted) in. Only the places
// from the first that moved are numbered again: new components mostly come last in the order, so
// a frame that adds a few to a long list does not renumber all of it.
template <class SetIndex>
void mergeInto(std::vector<Component*>& list, const std::vector<Component*>& fresh, SetIndex setIndex) {
  auto firstBlank = std::find(list.begin(), list.end(), nullptr);
  size_t from = static_cast<size_t>(firstBlank - list.begin());
  list.erase(std::remove(firstBlank, list.end(), nullptr), list.end());
  if (!fresh.empty()) {
    size_t mid = list.size();
    size_t at = static_cast<size_t>(std::upper_bound(list.begin(), list.end(), fresh.front(), orderLess) - list.begin());
    from = std::min(from, at);
    list.insert(list.end(), fresh.begin(), fresh.end());
    std::inplace_merge(list.begin() + static_cast<std::ptrdiff_t>(at), list.begin() + static_cast<std::ptrdiff_t>(mid), list.end(),
                       orderLess);
  }
  for (size_t i = from; i < list.size(); ++i) setIndex(list[i], static_cast<uint32_t>(i));
}

}  // namespace

void World::Impl::sortIfNeeded() {
  if (!orderDirty) return;
  // Components that left while waiting are blanks here (see removeFromOrder).
  std::erase_if(added, [](Component* c) { return !c || c->destroyedNotified_; });
  for (Component* c : added) c->addedIndex_ = UINT32_MAX;
  if (!std::is_sorted(added.begin(), added.end(), orderLess)) std::stable_sort(added.begin(), added.end(), orderLess);
  mergeInto(ordered, added, [](Component* c, uint32_t i) { c->orderIndex_ = i; });
  std::vector<Component*> fresh;
  for (int h = 0; h < FrameHookCount; ++h) {
    fresh.clear();
    for (Component* c : added)
      if (c->hooks_ & (1u << h)) fresh.push_back(c);
    mergeInto(hookLists[h], fresh, [h](Component* c, uint32_t i) { c->hookIndex_[h] = i; });
  }
  added.clear();
  orderDirty = false;
}

void World::Impl::removeFromOrder(Component* c) {
  if (c->orderIndex_ != UINT32_MAX) {
    // A stale index would blank another component's slot and leave this one to be called freed.
    assert(c->orderIndex_ < ordered.size() && ordered[c->orderIndex_] == c && "hook list index out of step");
    if (c->orderIndex_ < ordered.size() && ordered[c->orderIndex_] == c) ordered[c->orderIndex_] = nullptr;
  }
  c->orderIndex_ = UINT32_MAX;
  for (int h = 0; h < FrameHookCount; ++h) {
    uint32_t& at = c->hookIndex_[h];
    if (at == UINT32_MAX) continue;
    std::vector<Component*>& list = hookLists[h];
    assert(at < list.size() && list[at] == c && "frame hook list index out of step");
    if (at < list.size() && list[at] == c) list[at] = nullptr;
    at = UINT32_MAX;
  }
  if (c->addedIndex_ != UINT32_MAX) {
    assert(c->addedIndex_ < added.size() && added[c->addedIndex_] == c && "waiting list index out of step");
    if (c->addedIndex_ < added.size() && added[c->addedIndex_] == c) added[c->addedIndex_] = nullptr;
  }
  c->addedIndex_ = UINT32_MAX;
}

constexpr size_t PrefetchAhead = 8;

// One hook pass over the components listed for the hook, in execution order. Components added
// during the pass wait in `added` and join from the next pass. The flags read here are kept
// current by their setters, so the pass does no walking of the object tree.
template <class F>
void World::Impl::eachEligible(Hook which, const char* hook, F f) {
  const std::vector<Component*>& list = hookLists[static_cast<int>(which)];
  size_t n = list.size();
  size_t i = 0;
  while (i < n) {
    uint32_t slot = 0, generation = 0;
    try {
      for (; i < n && i < list.size(); ++i) {
        // A long list outgrows the caches, and the flags below would wait on memory for every
        // component: its memory is asked for a few places ahead.
        if (i + PrefetchAhead < list.size()) __builtin_prefetch(list[i + PrefetchAhead]);
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabledNotified_ || c->destroying_ || c->object_->doomed_) continue;
        slot = c->slot();
        generation = c->generation();
        f(c);
      }
    } catch (...) {
      reportHookFailure(Object::resolve(slot, generation), hook);
      ++i;
    }
  }
}

void World::Impl::runStarts() {
  for (int guard = 0; guard < 64 && !pendingStart.empty(); ++guard) {
    std::vector<Ref<Component>> list;
    list.swap(pendingStart);
    // The queue gets its room back, so a burst of new components does not grow it anew each frame.
    struct GiveBack {
      std::vector<Ref<Component>>& list;
      std::vector<Ref<Component>>& queue;
      ~GiveBack() {
        if (!queue.empty()) return;
        list.clear();
        queue.swap(list);
      }
    } giveBack{list, pendingStart};
    std::vector<Component*> live;
    for (auto& r : list)
      if (Component* c = r.get()) live.push_back(c);
    std::stable_sort(live.begin(), live.end(), orderLess);
    std::vector<Ref<Component>> refs(live.begin(), live.end());
    bool progressed = false;
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c || c->started_) continue;
      // Switched off or dying: it starts when it is switched on again (enabling queues it anew).
      if (!c->enabledNotified_ || c->isBeingDestroyed()) continue;
      c->started_ = true;
      progressed = true;
      guarded(c, "before-first-frame", [c] { c->onBeforeFirstFrame(); });
    }
    if (!progressed) break;
  }
}

void World::runFrame(float frameSeconds, float realSeconds) {
  Impl& m = *impl_;
  // A frame run from inside a hook would walk the hook list it is already walking.
  assert(m.passDepth == 0 && "runFrame called from inside a frame");
  if (frameSeconds < 0) frameSeconds = 0;
  if (realSeconds < 0) realSeconds = 0;
  Time::frameCount_++;
  Time::frameTime_ = frameSeconds * Time::timeScale_;
  Time::realFrameTime_ = realSeconds;
  Time::gameTime_ += Time::frameTime_;
  Time::realTime_ += realSeconds;

  m.finishLoads();

  ++m.passDepth;
  m.runStarts();
  m.sortIfNeeded();

  m.accumulator += Time::frameTime_;
  float step = Time::physicsStep_;
  int steps = 0;
  while (m.accumulator >= step - 1e-9 && steps < m.maxSteps) {
    m.accumulator -= step;
    ++steps;
    m.eachEligible(Hook::PhysicsStep, "physics-step", [](Component* c) { c->onPhysicsStep(); });
    eachSystem(m.systems, [&](WorldSystem& s) { s.physicsStep(step); });
    m.runStarts();
    m.sortIfNeeded();
  }
  // A frame too long for the step budget drops the rest instead of spiralling.
  if (steps == m.maxSteps) m.accumulator = std::min<double>(m.accumulator, step);

  m.runStarts();
  m.sortIfNeeded();
  m.eachEligible(Hook::Frame, "frame", [](Component* c) { c->onFrame(); });
  eachSystem(m.systems, [](WorldSystem& s) { s.frame(Time::frameTime_); });
  m.resumeWaits();
  m.runStarts();
  m.sortIfNeeded();
  m.eachEligible(Hook::AfterFrame, "after-frame", [](Component* c) { c->onAfterFrame(); });
  eachSystem(m.systems, [](WorldSystem& s) { s.afterFrame(); });
  eachSystem(m.systems, [](WorldSystem& s) { s.render(); });
  m.resumeEndOfFrame();
  --m.passDepth;

  m.flushDestroys();
  m.finishUnloads();
  m.releaseFinishedRoutines();
}

}  // namespace eng
