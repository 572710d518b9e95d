// The world's hooks: the guard around every component hook, creation, activation, enabling.
#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/WorldImpl.h"

namespace eng {

// Brings components into the running world and delivers their created, enabled, disabled, focus
// and quit hooks. New components are numbered and indexed first, then go through createHooks at
// once or wait in the shared batch while a load or clone is open. Later changes of activity or of
// the enabled flag compare the wanted state with enabledNotified_, so enabled and disabled hooks
// alternate. Hooks may destroy, switch or create components, so the loops hold handles and test
// the flags again before each call.
bool orderLess(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  // Creation numbers break ties: order 0 with number 7 runs before order 0 with number 9, and both
  // run before order 1 with number 3.
  return a->sequence_ < b->sequence_;
}

// Must be called from inside a catch block, since the bare throw below rethrows the exception
// being handled. A null who, left when the hook destroyed its own component, keeps the general
// name.
void reportHookFailure(Object* who, const char* hook) {
  std::string name = "a component";
  if (auto* c = dynamic_cast<Component*>(who)) name = c->name() + " (" + c->type().name() + ")";
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(name + ": the " + hook + " hook failed: " + e.what());
  } catch (...) {
    Log::error(name + ": the " + hook + " hook failed with an unknown error");
  }
}

void World::Impl::registerComponent(Component* c) {
  c->sequence_ = ++sequence;
  // A type without a table of its own answers with its base's: its own overrides are unknown.
  const TypeInfo& t = c->type();
  c->hooks_ = t.cppType() && *t.cppType() == typeid(*c) ? t.overriddenHooks() : AllHooks;
  c->order_ = t.executionOrder();
  index.add(c);
  SceneObject& o = c->object();
  // Components of templates and of objects in no scene are numbered and indexed but get no hooks
  // here.
  if (isTemplate(o) || !o.scene_) return;
  if (batchDepth > 0) {
    batch.push_back(c);
    return;
  }
  std::vector<Component*> one{c};
  createHooks(one);
}

void World::Impl::createHooks(std::vector<Component*>& list) {
  // A clone's or a load's components mostly come in creation order already, one execution order.
  if (!std::is_sorted(list.begin(), list.end(), orderLess)) std::stable_sort(list.begin(), list.end(), orderLess);
  if (createLists.size() == createDepth) createLists.emplace_back();
  std::vector<Ref<Component>>& refs = createLists[createDepth];
  refs.assign(list.begin(), list.end());
  // Gives the depth back on every way out. The outermost call fills list 0 and raises the depth to
  // 1, so a createHooks call nested in a hook fills list 1 and leaves the outer one alone.
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{++createDepth};
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->created_ || !c->object().activeInHierarchy() || isTemplate(c->object())) continue;
    // Set before the hook runs, so a nested call that meets this component again skips it.
    c->created_ = true;
    c->addedIndex_ = static_cast<uint32_t>(added.size());
    added.push_back(c);
    orderDirty = true;
    pendingStart.emplace_back(c);
    guarded(c, "created", [c] { c->onCreated(); });
    // The created hook may have destroyed, disabled or already enabled the component, so the
    // handle is read before c is touched.
    if (r.get() && c->enabled_ && c->object().activeInHierarchy() && !c->enabledNotified_ && !c->destroyedNotified_) {
      c->enabledNotified_ = true;
      guarded(c, "enabled", [c] { c->onEnabled(); });
    }
  }
}

void World::Impl::objectActivated(SceneObject* o) {
  if (isTemplate(*o)) return;
  std::vector<Component*> fresh;
  // Handles, because the created hooks of the fresh components run before this list is walked and
  // may destroy some of it.
  std::vector<Ref<Component>> wake;
  for (Component* c : o->getAllInChildren<Component>(false)) {
    if (!c->created_) fresh.push_back(c);
    else if (c->enabled_ && !c->enabledNotified_) wake.emplace_back(c);
  }
  if (batchDepth > 0) {
    for (Component* c : fresh)
      if (std::find(batch.begin(), batch.end(), c) == batch.end()) batch.push_back(c);
  } else {
    createHooks(fresh);
  }
  for (auto& r : wake) {
    Component* c = r.get();
    if (!c || !c->object().activeInHierarchy() || c->enabledNotified_ || c->destroyedNotified_) continue;
    c->enabledNotified_ = true;
    if (!c->started_) pendingStart.emplace_back(c);
    guarded(c, "enabled", [c] { c->onEnabled(); });
  }
}

void World::Impl::objectDeactivated(SceneObject* o) {
  std::vector<Ref<Component>> list;
  for (Component* c : o->getAllInChildren<Component>(true))
    if (c->enabledNotified_) list.emplace_back(c);
  for (auto& r : list) {
    Component* c = r.get();
    if (!c || !c->enabledNotified_) continue;
    c->enabledNotified_ = false;
    guarded(c, "disabled", [c] { c->onDisabled(); });
  }
}

void World::Impl::componentEnabledChanged(Component* c) {
  if (!c->created_) {
    // Inside a scene load or clone it already waits in the batch; its hooks come with the others.
    if (batchDepth == 0 && c->enabled_ && c->object().activeInHierarchy() && c->object().scene_ && !isTemplate(c->object())) {
      std::vector<Component*> one{c};
      createHooks(one);
    }
    return;
  }
  if (c->destroyedNotified_) return;
  // Enabling a component under an inactive parent gives false here, so neither branch runs;
  // objectActivated sends the enabled hook later.
  bool shouldBe = c->enabled_ && c->object().activeInHierarchy();
  if (shouldBe && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    if (!c->started_) pendingStart.emplace_back(c);
    guarded(c, "enabled", [c] { c->onEnabled(); });
  } else if (!shouldBe && c->enabledNotified_) {
    c->enabledNotified_ = false;
    guarded(c, "disabled", [c] { c->onDisabled(); });
  }
}

void World::Impl::broadcast(const char* hook, void (*call)(Component&, bool), bool arg) {
  sortIfNeeded();
  // A snapshot: components created during the broadcast are not reached, and those destroyed or
  // disabled by an earlier hook are skipped.
  std::vector<Ref<Component>> refs(ordered.begin(), ordered.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->enabledNotified_) guarded(c, hook, [c, call, arg] { call(*c, arg); });
}

void World::notifyFocus(bool focused) {
  impl_->broadcast(
      "focus", [](Component& c, bool f) { c.onFocusChanged(f); }, focused);
  // A phone may end a program in the background without a word: what it saved must be on disk.
  if (!focused) FileWriter::shared().drain();
}

void World::notifyQuit() {
  impl_->broadcast(
      "quit", [](Component& c, bool) { c.onQuit(); }, false);
  // Drained after the broadcast, so that files written by the quit hooks are included.
  FileWriter::shared().drain();
}

}  // namespace eng
