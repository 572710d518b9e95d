#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace eng::detail {

void PairKeySet::reset(size_t n) {
  size_t capacity = 64;
  int shift = 58;
  // At most half full, so probe runs stay short.
  while (capacity < 2 * n) {
    capacity *= 2;
    --shift;
  }
  if (capacity != slots_.size()) slots_.assign(capacity, 0);
  else std::fill(slots_.begin(), slots_.end(), 0);
  mask_ = capacity - 1;
  shift_ = shift;
}

bool PairKeySet::insert(uint64_t key) {
  for (size_t i = home(key);; i = (i + 1) & mask_) {
    if (slots_[i] == key) return false;
    if (slots_[i] == 0) {
      slots_[i] = key;
      return true;
    }
  }
}

bool PairKeySet::contains(uint64_t key) const {
  if (slots_.empty()) return false;
  for (size_t i = home(key);; i = (i + 1) & mask_) {
    if (slots_[i] == key) return true;
    if (slots_[i] == 0) return false;
  }
}

void ContactTracker::classify() {
  // A trigger pair and a contact pair of the same two colliders (one was switched to a trigger)
  // are different pairs: the top bit tells them apart (ids stay far below 2^31).
  constexpr uint64_t TriggerBit = 1ull << 63;
  current_.reset(touches_.size());
  events_.clear();
  contacts_.clear();
  for (uint32_t i = 0; i < touches_.size(); ++i) {
    const Touch& t = touches_[i];
    uint64_t key = t.trigger ? t.key | TriggerBit : t.key;
    // A compound pair can come in several manifolds; the first one stands for the pair.
    if (!current_.insert(key)) continue;
    bool known = previous_.contains(key);
    if (!t.trigger) contacts_.push_back({known ? Kind::ContactStay : Kind::ContactBegin, i});
    else if (!known) events_.push_back({Kind::TriggerEnter, i});
  }
  // Entries go before every contact of the step.
  events_.insert(events_.end(), contacts_.begin(), contacts_.end());
  std::swap(previous_, current_);
}

}  // namespace eng::detail
