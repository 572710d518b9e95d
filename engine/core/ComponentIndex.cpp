/*
 * Answers lookups by type from buckets of components, so no query casts its results one by one.
 * add places a component in the bucket of its exact type, and a query learns each bucket once,
 * either in find or, if the bucket was empty then, when its next member arrives. Changes raise
 * version_, which makes kept answers stale; the tree is renumbered only when an answer with
 * several hits has to be sorted.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {
// A component remembers which index holds it by number: one that outlives its world must not
// reach into the index of the next one.
std::atomic<uint32_t> g_nextIndexId{1};
}  // namespace

struct ComponentIndex::Bucket {
  std::vector<Component*> members;
  // Queries that met this bucket while it was empty; they learn it from its next member.
  std::vector<Query*> pending;
};

// Slot 0 of both arrays is for active components only, slot 1 includes inactive ones. UINT64_MAX
// marks an answer never computed, since version_ starts at 0.
struct ComponentIndex::Query {
  const TypeQuery* type;
  std::vector<Match> matches;
  std::vector<Hit> answer[2];
  uint64_t answered[2] = {UINT64_MAX, UINT64_MAX};
};

ComponentIndex::ComponentIndex() : id_(g_nextIndexId++) {}
ComponentIndex::~ComponentIndex() = default;

// All members of a bucket have the same exact type, so the offset measured on one sample holds for
// the rest. A failed cast records no match.
void ComponentIndex::learn(Query& q, Bucket& b, Component* sample) {
  if (void* p = q.type->cast(sample)) q.matches.push_back({&b, static_cast<char*>(p) - reinterpret_cast<char*>(sample)});
}

void ComponentIndex::add(Component* c, const Component* like) {
  assert(c->indexId_ == 0 && "a component entered twice");
  Bucket* bucket = nullptr;
  // A like held by another index, or by none, has a different id, and c then takes the lookup by
  // type.
  if (like && like->indexId_ == id_) {
    assert(typeid(*like) == typeid(*c) && "a component entered beside one of another type");
    bucket = static_cast<Bucket*>(like->indexBucket_);
  } else {
    auto& slot = byType_[std::type_index(typeid(*c))];
    if (!slot) {
      slot = std::make_unique<Bucket>();
      buckets_.push_back(slot.get());
      for (auto& [key, q] : queries_) learn(*q, *slot, c);
    }
    bucket = slot.get();
  }
  if (!bucket->pending.empty()) {
    for (Query* q : bucket->pending) learn(*q, *bucket, c);
    bucket->pending.clear();
  }
  c->indexId_ = id_;
  c->indexSlot_ = static_cast<uint32_t>(bucket->members.size());
  c->indexBucket_ = bucket;
  bucket->members.push_back(c);
  ++count_;
  treeChanged();
}

void ComponentIndex::remove(Component* c) {
  // Ids start at 1, so a component that was never entered, or was already removed, has 0 and stops
  // here.
  if (c->indexId_ != id_) return;
  auto* b = static_cast<Bucket*>(c->indexBucket_);
  assert(c->indexSlot_ < b->members.size() && b->members[c->indexSlot_] == c && "component index slot out of step");
  Component* last = b->members.back();
  b->members[c->indexSlot_] = last;
  last->indexSlot_ = c->indexSlot_;
  b->members.pop_back();
  c->indexId_ = 0;
  c->indexBucket_ = nullptr;
  --count_;
  // Taking one component out leaves the relative order of the others right, so the numbering stays
  // valid and only the answers go stale.
  ++version_;
}

void ComponentIndex::number(const std::vector<Scene*>& scenes) {
  uint32_t n = 0;
  std::vector<const SceneObject*> stack;
  for (Scene* s : scenes) {
    // Pushed last to first, so that the stack hands out the first root, and below the first child,
    // first.
    for (size_t i = s->rootCount(); i-- > 0;) stack.push_back(s->root(i));
    while (!stack.empty()) {
      const SceneObject* o = stack.back();
      stack.pop_back();
      for (auto& c : o->components()) c->treeOrder_ = n++;
      for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    }
  }
  orderDirty_ = false;
}

const std::vector<ComponentIndex::Hit>& ComponentIndex::find(const TypeQuery& type, bool includeInactive,
                                                             const std::vector<Scene*>& scenes) {
  auto& slot = queries_[&type];
  if (!slot) {
    slot = std::make_unique<Query>();
    slot->type = &type;
    for (Bucket* b : buckets_) {
      // Learning needs a live object to cast, which an empty bucket cannot offer.
      if (b->members.empty()) b->pending.push_back(slot.get());
      else learn(*slot, *b, b->members.front());
    }
  }
  Query& q = *slot;
  int which = includeInactive ? 1 : 0;
  std::vector<Hit>& out = q.answer[which];
  if (q.answered[which] == version_) return out;
  out.clear();
  for (const Match& m : q.matches)
    for (Component* c : m.bucket->members) {
      const SceneObject& o = c->object();
      Scene* s = o.scene();
      if (!s || std::find(scenes.begin(), scenes.end(), s) == scenes.end()) continue;
      if (!includeInactive && !o.activeInHierarchy()) continue;
      out.push_back({c, reinterpret_cast<char*>(c) + m.offset});
    }
  // Most queries find one component, which needs no order: the walk that numbers the tree waits
  // for one that finds more.
  if (out.size() > 1) {
    if (orderDirty_) number(scenes);
    std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) { return a.component->treeOrder_ < b.component->treeOrder_; });
  }
  q.answered[which] = version_;
  return out;
}

}  // namespace eng
