#pragma once
#include <memory>

#include "engine/core/Ref.h"

/// Plain reference tests: a handle that was set counts as not null even after its object was
/// destroyed (ask the handle itself for "destroyed").
class Null {
 public:
  template <class T>
  static bool Is(const T* obj) {
    return obj == nullptr;
  }
  template <class T>
  static bool Is(const std::shared_ptr<T>& obj) {
    return obj == nullptr;
  }
  template <class T>
  static bool Is(const eng::Ref<T>& obj) {
    return !obj.isSet();
  }
  template <class T>
  static bool IsNot(const T& obj) {
    return !Is(obj);
  }
};
