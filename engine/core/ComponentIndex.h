#pragma once
// The world's live components by type, so that a lookup costs what it finds rather than the tree.
//
// Components are kept in one bucket per exact run-time type, entered when they join an object and
// left when they are freed (a swap with the last, so leaving is constant time). A query for a type
// T remembers which buckets hold T's and where the T sits inside those objects; it learns that
// once per bucket with a single cast of one member, so a lookup never casts. Results come in the
// tree's order (scenes in load order, the kept objects last, objects depth first, components in
// their order on the object): the order is numbered by one walk after the tree changed, and a
// query keeps its last answer until a component joins or leaves, or an object moves, is added or
// switched on or off.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class Scene;

/// Names T to the index: its one cast, made only when a bucket of a new type first meets T.
struct TypeQuery {
  void* (*cast)(Component*);
};
template <class T>
const TypeQuery& typeQuery() {
  static const TypeQuery q{[](Component* c) -> void* { return dynamic_cast<T*>(c); }};
  return q;
}

/// Names what the lookups of one world could answer at one moment: equal stamps, equal answers
/// (the enabled flags and names of what they find aside, which callers check themselves).
struct LookupStamp {
  uint32_t index = 0;
  uint64_t version = 0;
  bool operator==(const LookupStamp&) const = default;
};

class ComponentIndex {
 public:
  /// One component found: the component and the same object seen as the queried type.
  struct Hit {
    Component* component;
    void* asType;
  };

  ComponentIndex();
  ~ComponentIndex();
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  /// Enters c; like, when given, is a component of exactly c's run-time type (the one a copy was
  /// made from), whose bucket c joins without looking its type up.
  void add(Component* c, const Component* like = nullptr);
  /// Safe to call for a component this index never held (or one of a world that is gone).
  void remove(Component* c);
  /// An object was added, moved or switched on or off: answers and the order are stale.
  void treeChanged() {
    ++version_;
    orderDirty_ = true;
  }

  /// The components of the queried type on objects of the given scenes (in that order), only
  /// those active in the hierarchy unless asked.
  const std::vector<Hit>& find(const TypeQuery& type, bool includeInactive, const std::vector<Scene*>& scenes);

  size_t size() const { return count_; }
  LookupStamp stamp() const { return {id_, version_}; }
  uint64_t version() const { return version_; }

 private:
  struct Bucket;
  struct Query;
  struct Match {
    Bucket* bucket;
    std::ptrdiff_t offset;
  };
  void learn(Query& q, Bucket& b, Component* sample);
  void number(const std::vector<Scene*>& scenes);

  uint32_t id_;
  std::unordered_map<std::type_index, std::unique_ptr<Bucket>> byType_;
  std::vector<Bucket*> buckets_;
  std::unordered_map<const TypeQuery*, std::unique_ptr<Query>> queries_;
  uint64_t version_ = 0;
  bool orderDirty_ = true;
  size_t count_ = 0;
};

}  // namespace eng
