#pragma once
#include <utility>

#include "engine/core/Value.h"
#include "game/devtools/AssertionConditionType.h"

/// Marks a field with the value it must hold in a shipped build (the developer switches record
/// their safe value this way). Nothing evaluates it while the game runs; it is data for the
/// build-time check, read from the field's markers in the reflection table.
class AssertAttribute {
 public:
  /// value is only compared for Equals; the other conditions leave it empty.
  explicit AssertAttribute(AssertionConditionType type, eng::Value value = {}) : type_(type), value_(std::move(value)) {}

  /// The condition the field must meet.
  AssertionConditionType Type() const { return type_; }
  /// The value compared with (Equals); empty otherwise.
  const eng::Value& Value() const { return value_; }

 private:
  AssertionConditionType type_;
  eng::Value value_;
};
