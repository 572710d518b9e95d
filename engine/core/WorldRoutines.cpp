// The world's routines: waits, resuming, stopping.
#include <cassert>

#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/WorldImpl.h"

namespace eng {

void World::Impl::resumeRoutine(std::coroutine_handle<> h) {
  ++running;
  h.resume();
  assert(running > 0 && "routine nesting count out of step");
  // A routine may stop itself (or its component may go) while it runs; its frame can only be
  // freed once nothing is executing inside it.
  if (--running == 0 && !stoppedFrames.empty()) {
    auto frames = std::move(stoppedFrames);
    stoppedFrames.clear();
    for (auto f : frames) f.destroy();
  }
}

void World::Impl::resumeWaits() {
  std::vector<Wait> list;
  list.swap(timed);
  std::vector<Wait> keep;
  for (auto& w : list) {
    // Checked as each wait comes up: an earlier routine may have stopped this one.
    if (!w.state->runnable()) continue;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::NextFrame: ready = w.issuedFrame < Time::frameCount_; break;
      case WaitKind::GameSeconds: ready = Time::gameTime_ >= w.until; break;
      case WaitKind::RealSeconds: ready = Time::realTime_ >= w.until; break;
      case WaitKind::Condition: try { ready = w.condition();
        } catch (...) {
          // The routine gets the failure at its co_await, where it can be caught or logged.
          w.state->waitError = std::current_exception();
          ready = true;
        }
        break;
    }
    if (ready) {
      resumeRoutine(w.handle);
    } else {
      keep.push_back(std::move(w));
    }
  }
  // Waits added while resuming went into `timed`; keep the older ones first.
  keep.insert(keep.end(), std::make_move_iterator(timed.begin()), std::make_move_iterator(timed.end()));
  timed.swap(keep);
}

void World::Impl::resumeEndOfFrame() {
  // Waits started during this phase land in the fresh list and end at the end of the next frame.
  std::vector<Wait> list;
  list.swap(endOfFrame);
  for (auto& w : list)
    if (w.state->runnable()) resumeRoutine(w.handle);
}

void World::Impl::enqueueEndOfFrame(std::coroutine_handle<> h, std::shared_ptr<RoutineState> s) {
  endOfFrame.push_back({h, std::move(s), WaitKind::NextFrame, 0, Time::frameCount_, {}});
}

void World::Impl::enqueueTimed(std::coroutine_handle<> h, std::shared_ptr<RoutineState> s, WaitKind kind, double until,
                               std::function<bool()> condition) {
  timed.push_back({h, std::move(s), kind, until, Time::frameCount_, std::move(condition)});
}

void World::Impl::adoptRoutine(Routine::Handle h, Component* owner) {
  auto state = h.promise().state;
  state->owner = Ref<Component>(owner);
  state->ownerName = owner ? owner->name() + " (" + owner->type().name() + ")" : "";
  routines.push_back({h, owner, state});
  resumeRoutine(h);
}

void World::Impl::stopRoutines(Component* owner) {
  for (size_t i = 0; i < routines.size();) {
    if (routines[i].owner == owner) {
      auto h = routines[i].handle;
      routines[i].state->stopped = true;
      routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
      if (running > 0) stoppedFrames.push_back(h);
      else h.destroy();
    } else {
      ++i;
    }
  }
}

void World::Impl::releaseFinishedRoutines() {
  // Finished top-level routines give back their frames.
  for (size_t i = 0; i < routines.size();) {
    if (routines[i].state->finished) {
      routines[i].handle.destroy();
      routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

namespace detail {
namespace {
auto& impl() { return WorldAccess::impl(world()); }
}  // namespace
void waitEndOfFrame(Resume h, std::shared_ptr<RoutineState> s) { impl().enqueueEndOfFrame(h, std::move(s)); }
void waitNextFrame(Resume h, std::shared_ptr<RoutineState> s) { impl().enqueueTimed(h, std::move(s), WaitKind::NextFrame, 0, {}); }
void waitGameSeconds(Resume h, std::shared_ptr<RoutineState> s, double seconds) {
  impl().enqueueTimed(h, std::move(s), WaitKind::GameSeconds, Time::gameTime() + seconds, {});
}
void waitRealSeconds(Resume h, std::shared_ptr<RoutineState> s, double seconds) {
  impl().enqueueTimed(h, std::move(s), WaitKind::RealSeconds, Time::realTime() + seconds, {});
}
void waitUntil(Resume h, std::shared_ptr<RoutineState> s, std::function<bool()> condition) {
  impl().enqueueTimed(h, std::move(s), WaitKind::Condition, 0, std::move(condition));
}
}  // namespace detail

}  // namespace eng
