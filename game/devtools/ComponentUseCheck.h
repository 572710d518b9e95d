#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class TypeInfo;
}

/// Finds component types that no shipped scene or template names, so a registered effect cannot
/// sit unused while the content looks finished. The content check program runs it over the
/// scenery and gameplay types.
class ComponentUseCheck {
 public:
  struct Finding {
    /// The file at fault, or the type's name for a type that nothing uses.
    std::string where;
    std::string problem;
  };
  /// Every "type" named by an object's components in the JSON files under `content`/scenes and
  /// `content`/templates; a file that does not parse is a finding of its own.
  static std::vector<Finding> Check(const std::filesystem::path& content, const std::vector<const eng::TypeInfo*>& types);
};
