#pragma once
#include <string>

namespace eng {
class TypeInfo;
}

/// Base of the records the legacy save manager keeps in its binary file.
struct SaveDataBase {
  static const eng::TypeInfo& staticType();
  virtual ~SaveDataBase() = default;
  /// The table of the record's own type; the file is written and read through it.
  virtual const eng::TypeInfo& type() const = 0;

  /// Local ticks (100 ns since 0001-01-01) in decimal of when a damaged file was replaced; empty otherwise.
  std::string startDate;
  /// Local ticks in decimal of the last load.
  std::string lastLaunchDate;
};
