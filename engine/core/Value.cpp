/*
 * Turns boxed values into text and tells empty ones apart. toText picks an overload by the
 * alternative the variant holds, and floating-point numbers, whether alone or inside a vector or
 * quaternion, pass through the shortest template, so they read the same in both places.
 */
#include "engine/core/Value.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Type.h"

namespace eng {

template <class F>
static std::string shortest(F v) {
  // fmt would write nan and inf, so these are spelled out before it is reached.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // fmt's shortest form reads back to the same value and writes plain decimals from 1e-4 up to
  // 1e16 (100000, not 1e+05), the same on every platform: the web toolchain's C++ library has no
  // floating-point to_chars.
  return fmt::format("{}", v);
}

std::string shortestText(double v) { return shortest(v); }
// Kept apart from the double overload: 0.1f gives "0.1" here, but widened to double first it would
// give "0.10000000149011612".
std::string shortestText(float v) { return shortest(v); }

bool isNone(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return true;
  // Only the pointer counts, so a view that still carries a type is none when it points nowhere;
  // zero, false and an empty string are not none.
  if (auto* o = std::get_if<ObjectView>(&v)) return o->ptr == nullptr;
  return false;
}

std::string toText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return shortestText(f); }
    std::string operator()(double d) const { return shortestText(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Vec2& p) const { return "(" + shortestText(p.x) + ", " + shortestText(p.y) + ")"; }
    std::string operator()(const Vec3& p) const {
      return "(" + shortestText(p.x) + ", " + shortestText(p.y) + ", " + shortestText(p.z) + ")";
    }
    std::string operator()(const Vec4& p) const {
      return "(" + shortestText(p.x) + ", " + shortestText(p.y) + ", " + shortestText(p.z) + ", " + shortestText(p.w) + ")";
    }
    std::string operator()(const Color& c) const { return c.toHex(true); }
    std::string operator()(const Quat& q) const {
      return "(" + shortestText(q.x) + ", " + shortestText(q.y) + ", " + shortestText(q.z) + ", " + shortestText(q.w) + ")";
    }
    // A value without a member name falls back to its number: 7 with an empty name gives "7".
    std::string operator()(const EnumValue& e) const { return e.name.empty() ? std::to_string(e.value) : e.name; }
    // A view with an object but no type also gives empty text, although isNone is false for it.
    std::string operator()(const ObjectView& o) const { return o.ptr && o.type ? o.type->name() : std::string(); }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace eng
