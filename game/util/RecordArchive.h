#pragma once
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

/// The binary form of a reflected record: a header, the chain of its type names (most derived
/// first), then each field by name with a tagged value. Portable byte order.
class RecordArchive {
 public:
  /// The bytes of the record at instance (pointer to the most derived type).
  static std::string Write(const void* instance, const eng::TypeInfo& type);
  /// Reads bytes into instance, a fresh record of type. False, with the reason in error, when the
  /// bytes are damaged, hold another type than type (or one derived from it), or a field refuses its value.
  static bool Read(std::string_view bytes, void* instance, const eng::TypeInfo& type, std::string& error);
};
