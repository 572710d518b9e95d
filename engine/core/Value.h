#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace eng {

class TypeInfo;

/// A reflected object seen through its declared type: where it is and how to read it.
struct ObjectView {
  void* ptr = nullptr;
  const TypeInfo* type = nullptr;
  bool operator==(const ObjectView&) const = default;
};

/// An enumeration value with its member name.
struct EnumValue {
  int64_t value = 0;
  std::string name;
  bool operator==(const EnumValue&) const = default;
};

/// A boxed field value, as the console, text binding and checks read and write it.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Vec2, Vec3, Vec4, Color, Quat,
                           EnumValue, ObjectView>;

/// The default text form of a value: numbers in their shortest round-trip form with '.', booleans
/// as True/False, enumerations by name, objects by their type name; nothing for an empty value.
std::string toText(const Value& v);
/// True when the value holds nothing (an empty reference or no value at all).
bool isNone(const Value& v);
/// Shortest decimal text that reads back to the same double, independent of the locale.
std::string shortestText(double v);
/// Shortest decimal text that reads back to the same float, independent of the locale.
std::string shortestText(float v);

}  // namespace eng
