/*
 * Links a component to its world: switching, freeing and routines go through WorldAccess, while
 * questions about state are answered from the component's own flags and its object. It also
 * decides where an exception that escapes a routine ends up.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"

namespace eng {

const TypeInfo& Component::staticType() {
  static const TypeInfo& t = describe<Component>("Component").property<&Component::enabled, &Component::setEnabled>().done();
  return t;
}

Component::~Component() {
  // A component freed without the world's destroy (an unloaded scene's leftovers, a dying world)
  // must not leave routines behind that would resume into freed memory.
  if (World::exists()) WorldAccess::componentFreed(world(), this);
}

const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object only the flag changes, and the world is not told.
  if (object_ && World::exists()) WorldAccess::componentEnabledChanged(world(), this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

bool Component::isBeingDestroyed() const { return destroying_ || (object_ && object_->isBeingDestroyed()); }

void Component::startRoutine(Routine routine) {
  if (!routine.valid()) return;
  hasRoutines_ = true;
  // release() gives up the routine's handle, so from here on the world has to look after it.
  WorldAccess::adoptRoutine(world(), routine.release(), this);
}

void Component::stopAllRoutines() { WorldAccess::stopRoutines(world(), this); }

void Routine::promise_type::unhandled_exception() {
  // A routine that another one waits for keeps its error for the waiting side; only one without a
  // continuation logs it.
  if (continuation) {
    error = std::current_exception();
    return;
  }
  std::string who = state->ownerName.empty() ? std::string("a routine") : "a routine of " + state->ownerName;
  try {
    // Rethrows the exception being handled, so the catch clauses can sort it by type.
    throw;
  } catch (const std::exception& e) {
    Log::error(who + " failed: " + e.what());
  } catch (...) {
    Log::error(who + " failed with an unknown error");
  }
}

}  // namespace eng
