#pragma once
#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

/// Direction of a money flow: Source brings money in, Sink takes it out.
enum class ResourceFlowType { Source = 0, Sink = 1 };

template <>
struct eng::EnumNames<ResourceFlowType> {
  static constexpr std::string_view typeName = "ResourceFlowType";
  static constexpr std::array<std::string_view, 2> names = {"Source", "Sink"};
};
