// The world's objects: create, clone, destroy.
#include <algorithm>
#include <cassert>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/WorldImpl.h"

namespace eng {

SceneObject* World::createObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  SceneObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(obj));
    raw->refreshInherited();
  } else {
    Scene* s = impl_->active ? impl_->active : impl_->kept.get();
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
  }
  impl_->index.treeChanged();
  return raw;
}

void World::keepAcrossLoads(SceneObject* o) {
  Impl& m = *impl_;
  if (!o) {
    Log::warning("keepAcrossLoads: no object given");
    return;
  }
  while (o->parent_) o = o->parent_;
  if (o->scene_ == m.kept.get()) return;
  if (m.isTemplate(*o)) {
    Log::error("the template object '" + o->name() + "' cannot be kept across loads");
    return;
  }
  auto& from = o->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [o](auto& p) { return p.get() == o; });
  if (it == from.end()) {
    // Its scene does not own it: moving it would leave two owners or none.
    Log::error("keepAcrossLoads: '" + o->name() + "' is not a root of its scene");
    assert(false && "a root object missing from its scene's roots");
    return;
  }
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  o->setSceneRecursive(m.kept.get());
  m.kept->roots_.push_back(std::move(self));
  m.index.treeChanged();
}

// The copies' references into their own tree: each source stands at its own handle slot, marked
// with the clone that copied it, so a lookup is one read and the table is never cleared. Anything
// not marked by this clone maps to itself.
Object* World::Impl::CloneScratch::remap(Object* s) const {
  const uint32_t slot = s->slot();
  if (slot >= marks.size()) return s;
  const Mark& m = marks[slot];
  return m.clone == clone ? m.copy : s;
}

void World::Impl::CloneScratch::mark(const Object& source, Object* copy) {
  const uint32_t slot = source.slot();
  if (slot >= marks.size()) marks.resize(std::max<size_t>(slot + 1, marks.size() * 2));
  marks[slot] = {clone, copy};
}

std::unique_ptr<SceneObject> World::Impl::copyTree(const SceneObject& src, CloneScratch& scratch) {
  auto dst = std::make_unique<SceneObject>(src.name());
  dst->active_ = src.active_;
  dst->setLayer(src.layer());
  dst->setLocalPosition(src.localPosition());
  dst->setLocalRotation(src.localRotation());
  dst->setLocalScale(src.localScale());
  scratch.mark(src, dst.get());
  dst->components_.reserve(src.components().size());
  for (auto& c : src.components()) {
    // The source's own run-time type makes the copy, so it is a component of that type.
    const TypeInfo& type = c->type();
    Object* made = type.create().release();
    if (!made) {
      Log::error("cannot copy the component " + c->type().name() + " of " + src.name() + ": the type cannot be created");
      continue;
    }
    auto* comp = static_cast<Component*>(made);
    assert(dynamic_cast<Component*>(made) == comp && "a component type that creates something else");
    scratch.mark(*c, comp);
    scratch.pairs.push_back({c.get(), comp, &type});
    comp->object_ = dst.get();
    dst->components_.push_back(std::unique_ptr<Component>(comp));
  }
  dst->children_.reserve(src.childCount());
  for (size_t i = 0; i < src.childCount(); ++i) {
    auto child = copyTree(*src.child(i), scratch);
    child->parent_ = dst.get();
    dst->children_.push_back(std::move(child));
  }
  return dst;
}

SceneObject* World::clone(const SceneObject& source, SceneObject* parent) {
  return impl_->cloneInto(source, parent ? parent->scene_ : (impl_->active ? impl_->active : impl_->kept.get()), parent);
}

SceneObject* World::cloneIntoScene(const SceneObject& source, Scene& scene) { return impl_->cloneInto(source, &scene, nullptr); }

SceneObject* World::Impl::cloneInto(const SceneObject& source, Scene* scene, SceneObject* parent, const Pose* at) {
  assert((parent || scene) && "a clone needs a scene or a parent");
  assert((!at || !parent) && "a pose in the world is a root's own");
  // The lists are the world's, kept between clones so that a clone allocates only its copy. A
  // field's copy never clones, and the hooks that might run after the lists are done with.
  std::vector<CloneScratch::Pair>& pairs = cloneScratch.pairs;
  pairs.clear();
  ++cloneScratch.clone;
  auto tree = copyTree(source, cloneScratch);
  const CloneMap& map = cloneScratch;
  for (const CloneScratch::Pair& p : pairs) {
    p.type->copyFields(*p.copy, *p.source, map);
    p.copy->enabled_ = p.source->enabled_;
  }
  SceneObject* raw = tree.get();
  if (at) {
    // A root stands in the world where its own pose says: placed before the hooks run, so created
    // hooks see where the copy stands. Nothing has read its matrices yet.
    raw->localPosition_ = at->position;
    raw->localRotation_ = glm::normalize(at->rotation);
  }
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(tree));
    raw->setSceneRecursive(parent->scene_);
  } else {
    raw->setSceneRecursive(scene);
    scene->roots_.push_back(std::move(tree));
  }
  raw->refreshInherited();
  index.treeChanged();
  const uint64_t firstSequence = sequence;
  for (const CloneScratch::Pair& p : pairs) {
    Component* dst = p.copy;
    dst->sequence_ = ++sequence;
    // Of its source's run-time type, so it overrides the same hooks and runs in the same order.
    dst->hooks_ = p.source->hooks_;
    dst->order_ = p.source->order_;
    // The copy is of its source's run-time type: it joins the source's bucket without a lookup.
    index.add(dst, p.source);
  }
  if (isTemplate(*raw)) return raw;
  for (const CloneScratch::Pair& p : pairs) batch.push_back(p.copy);
  // Outside a load or another batch the copies' hooks run now, through the batch's list, which
  // keeps its room from one clone to the next.
  if (batchDepth == 0) {
    freshCopy = {firstSequence, sequence, index.version()};
    beginBatch();
    endBatch();
    freshCopy = {};
  }
  return raw;
}

SceneObject* World::clone(const SceneObject& source, const Vec3& position, const Quat& rotation) {
  const Impl::Pose at{position, rotation};
  return impl_->cloneInto(source, impl_->active ? impl_->active : impl_->kept.get(), nullptr, &at);
}

void World::Impl::markForDestroy(SceneObject* o) {
  o->destroying_ = true;
  o->refreshInherited();
}

void World::destroy(Object* object) {
  Impl& m = *impl_;
  // Destroying nothing is allowed (a reference that already went) and says nothing.
  if (!object) return;
  if (auto* o = dynamic_cast<SceneObject*>(object)) {
    if (m.isTemplate(*o)) {
      Log::error("the template object '" + o->name() + "' cannot be destroyed");
      return;
    }
    if (o->destroying_) return;
    m.markForDestroy(o);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroying_) return;
    c->destroying_ = true;
  } else {
    Log::error("destroy: a " + object->type().name() + " is neither a scene object nor a component");
    return;
  }
  m.destroyQueue.emplace_back(object);
}

void World::Impl::flushDestroys() {
  for (int guard = 0; guard < 16 && !destroyQueue.empty(); ++guard) {
    std::vector<Ref<Object>> list;
    list.swap(destroyQueue);
    for (auto& r : list)
      if (Object* o = r.get()) self.destroyNow(o);
  }
}

void World::Impl::destroyTree(SceneObject* o, std::vector<Component*>& hooks) {
  for (auto& c : o->components_)
    if (!c->destroyedNotified_) hooks.push_back(c.get());
  for (auto& ch : o->children_) destroyTree(ch.get(), hooks);
}

void World::destroyNow(Object* object) {
  Impl& m = *impl_;
  if (!object) return;
  SceneObject* obj = dynamic_cast<SceneObject*>(object);
  Component* single = obj ? nullptr : dynamic_cast<Component*>(object);
  if (!obj && !single) {
    Log::error("destroy: a " + object->type().name() + " is neither a scene object nor a component");
    return;
  }
  if (obj && m.isTemplate(*obj)) {
    Log::error("the template object '" + obj->name() + "' cannot be destroyed");
    return;
  }
  Ref<SceneObject> objRef(obj);
  Ref<Component> singleRef(single);
  std::vector<Ref<Component>> all;
  // Destroy hooks may add components or children to the dying tree; they get their hooks too.
  for (int round = 0; round < MaxDestroyRounds; ++round) {
    std::vector<Component*> list;
    if (obj) {
      if (!objRef.get()) break;
      m.markForDestroy(obj);
      m.destroyTree(obj, list);
    } else if (Component* c = singleRef.get(); c && !c->destroyedNotified_) {
      c->destroying_ = true;
      list.push_back(c);
    }
    if (list.empty()) break;
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs)
      if (Component* c = r.get()) c->destroyedNotified_ = true;
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c || !c->enabledNotified_) continue;
      c->enabledNotified_ = false;
      guarded(c, "disabled", [c] { c->onDisabled(); });
    }
    for (auto& r : refs) {
      Component* c = r.get();
      if (c && c->created_) guarded(c, "destroyed", [c] { c->onDestroyed(); });
    }
    all.insert(all.end(), refs.begin(), refs.end());
  }
  for (auto& r : all) {
    Component* c = r.get();
    if (!c) continue;
    if (c->hasRoutines_) {
      m.stopRoutines(c);
      c->hasRoutines_ = false;
    }
    eachSystem(m.systems, [&](WorldSystem& s) { s.objectDestroyed(*c); });
    m.removeFromOrder(c);
    // Only a destroy from inside a load or clone finds a batch to leave.
    if (!m.batch.empty()) std::erase(m.batch, c);
  }
  m.orderDirty = true;
  if (single) {
    Component* c = singleRef.get();
    if (!c) return;  // a hook already freed it
    auto& comps = c->object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    assert(it != comps.end() && "a component missing from its object");
    if (it != comps.end()) comps.erase(it);
    return;
  }
  if (!objRef.get()) return;  // a hook already freed it
  if (!m.systems.empty()) {
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> stack{obj};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      objects.push_back(o);
      for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    for (SceneObject* o : objects) eachSystem(m.systems, [&](WorldSystem& s) { s.objectDestroyed(*o); });
  }
  m.freeObject(obj);
}

void World::Impl::componentFreed(Component* c) {
  if (tearingDown) return;
  index.remove(c);
  if (c->hasRoutines_) stopRoutines(c);
  // One that skipped the destroy (added to a tree after its last round of destroy hooks) must
  // still leave the hook lists.
  if (c->destroyedNotified_ && c->orderIndex_ == UINT32_MAX && c->addedIndex_ == UINT32_MAX) return;
  removeFromOrder(c);
  if (!batch.empty()) std::erase(batch, c);
}

void World::Impl::freeObject(SceneObject* o) {
  auto& from = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
  // From the end: what goes is most often what came last (clones, effects).
  auto it = std::find_if(from.rbegin(), from.rend(), [o](auto& p) { return p.get() == o; });
  // Not found, the object would outlive its destroy with its hooks already run.
  assert(it != from.rend() && "a destroyed object missing from its parent");
  if (it != from.rend()) from.erase(std::next(it).base());
}

}  // namespace eng
