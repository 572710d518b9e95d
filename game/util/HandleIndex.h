#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

/// Answers "is this object in that list of handles?" without walking the list: the handles' keys
/// (slot and generation, as handles compare) kept sorted beside a list its owner keeps. The list
/// stays the owner's public field; the owner reports what it adds and removes, and a list changed
/// behind its back (cleared, assigned, grown elsewhere) is read afresh at the next question.
template <class T>
class HandleIndex {
 public:
  bool contains(const std::vector<eng::Ref<T>>& list, const T* object) {
    if (!object) return false;
    follow(list);
    return std::binary_search(keys_.begin(), keys_.end(), key(eng::Ref<T>(const_cast<T*>(object))));
  }
  /// The owner appended ref to list.
  void added(const std::vector<eng::Ref<T>>& list, const eng::Ref<T>& ref) {
    // The list as last seen, with ref at its end.
    const size_t before = list.size() - 1;
    if (list.empty() || shape_.size != before ||
        (before > 0 && (key(list.front()) != shape_.first || key(list[before - 1]) != shape_.last)))
      return rebuild(list);
    const uint64_t k = key(ref);
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), k), k);
    seen(list);
  }
  /// The owner erased one ref from list.
  void removed(const std::vector<eng::Ref<T>>& list, const eng::Ref<T>& ref) {
    if (shape_.size != list.size() + 1) return rebuild(list);
    const uint64_t k = key(ref);
    if (auto it = std::lower_bound(keys_.begin(), keys_.end(), k); it != keys_.end() && *it == k) keys_.erase(it);
    seen(list);
  }

 private:
  static uint64_t key(const eng::Ref<T>& r) { return uint64_t{r.slot()} << 32 | r.generation(); }
  // What the list looked like when the keys last matched it: its length, storage and ends. A list
  // changed elsewhere differs in one of them unless it was rewritten in place to the same ends.
  struct Shape {
    size_t size = 0;
    const void* data = nullptr;
    uint64_t first = 0, last = 0;
    bool operator==(const Shape&) const = default;
  };
  static Shape shapeOf(const std::vector<eng::Ref<T>>& list) {
    Shape s{list.size(), list.data(), 0, 0};
    if (!list.empty()) {
      s.first = key(list.front());
      s.last = key(list.back());
    }
    return s;
  }
  void seen(const std::vector<eng::Ref<T>>& list) { shape_ = shapeOf(list); }
  void follow(const std::vector<eng::Ref<T>>& list) {
    if (!(shapeOf(list) == shape_)) rebuild(list);
  }
  void rebuild(const std::vector<eng::Ref<T>>& list) {
    keys_.clear();
    keys_.reserve(list.size());
    for (const eng::Ref<T>& r : list) keys_.push_back(key(r));
    std::sort(keys_.begin(), keys_.end());
    seen(list);
  }

  std::vector<uint64_t> keys_;
  Shape shape_;
};
