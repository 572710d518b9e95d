#pragma once
#include <string>

/// Marks a method (a button) or a float field (a slider) for the developer console. It is placed
/// in the member's reflection table; the console finds it there.
class ConsoleCommand {
 public:
  /// The method form: a button labelled name, and a key by its engine name ("W"), or empty.
  ConsoleCommand(std::string name, std::string key) : name_(std::move(name)), key_(std::move(key)), isMethod_(true) {}
  /// The field form: a slider from minValue to maxValue.
  ConsoleCommand(std::string name, float minValue, float maxValue)
      : name_(std::move(name)), minValue_(minValue), maxValue_(maxValue), isMethod_(false) {}

  const std::string& Name() const { return name_; }
  const std::string& Key() const { return key_; }
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  bool IsMethod() const { return isMethod_; }

 private:
  std::string name_;
  std::string key_;
  float minValue_ = 0;
  float maxValue_ = 0;
  bool isMethod_;
};
