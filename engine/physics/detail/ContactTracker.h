#pragma once
// Turns the touching pairs of each step into trigger entries and contact begins and stays.
// Internal to the physics module; knows nothing of Bullet.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace eng::detail {

/// Two colliders touching after a step, the one enabled first as a.
struct Touch {
  /// Both collider ids (never 0); the same pair has the same key in every step.
  uint64_t key = 0;
  Ref<Collider> a, b;
  /// The bodies the colliders belonged to in this step (unset for static colliders).
  Ref<RigidBody> aBody, bBody;
  Vec3 point{0.0f};
  /// Unit, from b toward a.
  Vec3 normal{0.0f};
  bool trigger = false;
};

/// An open-addressing set of non-zero keys: a step's pairs are looked up in the previous step's
/// set in constant time, with no sorting and no allocation once it has grown.
class PairKeySet {
 public:
  /// Empties the set and makes room for n keys.
  void reset(size_t n);
  /// False when the key was there already.
  bool insert(uint64_t key);
  bool contains(uint64_t key) const;

 private:
  size_t home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
};

class ContactTracker {
 public:
  enum class Kind { TriggerEnter, ContactBegin, ContactStay };
  struct Event {
    Kind kind;
    uint32_t touch;
  };

  /// The step's touching pairs; the physics core fills it before classify().
  std::vector<Touch>& touches() { return touches_; }
  const Touch& touch(uint32_t index) const { return touches_[index]; }
  /// Tells which of the step's pairs began this step. Trigger pairs give entries only, first;
  /// contact pairs follow, each a begin or a stay, in the order Bullet lists them.
  void classify();
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Touch> touches_;
  std::vector<Event> events_, contacts_;
  PairKeySet previous_, current_;
};

}  // namespace eng::detail
