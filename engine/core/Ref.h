#pragma once
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

/// A handle to a scene object or component. It tells "never set" from "destroyed", and never hands
/// out an object that has gone away.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : slot_(other.slot()), generation_(other.generation()) {}

  /// The object, or null when it was never set or is destroyed.
  T* get() const {
    Object* o = Object::resolve(slot_, generation_);
    if constexpr (std::is_same_v<T, Object>) {
      return o;
    } else {
      return static_cast<T*>(o);
    }
  }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a handle whose object is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  /// True once something was assigned, even if it is destroyed since.
  bool isSet() const { return slot_ != 0; }
  /// Set once, and its object is gone.
  bool isDestroyed() const { return isSet() && get() == nullptr; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return get() == p; }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
