/*
 * Keeps one process-wide table of 32 layer names, where lookup skips unnamed slots and returns the
 * lowest index on duplicates. An unknown name becomes -1, which adds no bit to a mask; with the
 * starting names, maskOf({"Water", "UI"}) is 16 | 32 = 48.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "IgnoreRaycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::byName(std::string_view name) {
  auto& n = names();
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

const std::string& Layers::name(int index) {
  static const std::string none;
  return index >= 0 && index < 32 ? names()[index] : none;
}

void Layers::define(int index, std::string name) {
  if (index >= 0 && index < 32) names()[index] = std::move(name);
}

uint32_t Layers::maskOf(std::initializer_list<std::string_view> list) {
  uint32_t m = 0;
  for (auto n : list) m |= mask(byName(n));
  return m;
}

}  // namespace eng
