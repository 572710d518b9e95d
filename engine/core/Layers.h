#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

/// The 32 named layers of objects; physics queries and cameras select them by mask.
class Layers {
 public:
  /// Index of a named layer, or -1.
  static int byName(std::string_view name);
  static const std::string& name(int index);
  /// Names a layer (index 0 is "Default").
  static void define(int index, std::string name);
  static uint32_t mask(int index) { return index >= 0 && index < 32 ? (1u << index) : 0u; }
  static uint32_t maskOf(std::initializer_list<std::string_view> names);
};

}  // namespace eng
