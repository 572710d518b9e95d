#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// The condition an assertion marker asks of the field it sits on.
enum class AssertionConditionType { True = 0, False = 1, Null = 2, NonNull = 3, Equals = 4 };

template <>
struct eng::EnumNames<AssertionConditionType> {
  static constexpr std::string_view typeName = "AssertionConditionType";
  static constexpr std::array<std::string_view, 5> names = {"True", "False", "Null", "NonNull", "Equals"};
};
