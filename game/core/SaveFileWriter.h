#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"

/// Writes the save text of a model: `{"Name":value,...}` with the members marked SaveMeAttribute
/// (the base types' included), sorted by name ignoring case, values equal to zero, false or absent
/// left out, no whitespace. The text is fixed byte for byte, so it is written by hand.
class SaveFileWriter {
 public:
  /// The save text of a reflected instance. Members that JSON cannot hold (a NaN or infinite
  /// number) are left out and their names added to skipped.
  static std::string Write(const void* instance, const eng::TypeInfo& type, std::vector<std::string>* skipped = nullptr);
  /// The marked members of a type in file order; computed once per type.
  static const std::vector<const eng::FieldInfo*>& SavedMembers(const eng::TypeInfo& type);
  /// File order: characters compared by code after upper-casing letters; a prefix comes first.
  static bool NameLess(std::string_view a, std::string_view b);
  /// Appends s with backslash escapes for quotes, backslashes and control characters. Bytes that
  /// are not UTF-8 become U+FFFD, so that the file always reads back.
  static void AppendEscaped(std::string& out, std::string_view s);
};
