#pragma once
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

/// What one scene, template or included file of the content folder says, read without making
/// anything: whether it would load cleanly, and which templates and files it brings in.
struct SceneFileReport {
  /// One line per problem, each naming the file; empty when the file is fine.
  std::vector<std::string> problems;
  /// Templates named through {"instance": name} or {"template": name}, at any depth.
  std::set<std::string> templates;
  /// Files brought in through {"include": path}, as written (below the content folder).
  std::set<std::string> includes;
  /// The file's text as read (empty when it could not be read): a file that reads clean is held
  /// as the last version a load may use.
  std::string text;
};

/// Reads a content file against the reflection tables the way the scene loader does, so that an
/// edit can be judged before the running level is thrown away for it: the file must be JSON, and
/// every object key, component type, field and template it names must exist.
class SceneFileCheck {
 public:
  enum class Kind {
    /// {"render": {...}, "objects": [...]}
    Scene,
    /// One object tree.
    Template,
    /// {"objects": [...]}, brought into a scene by an include.
    Include
  };
  /// shown is how messages name the file; templateExists says whether a template name has a file.
  static SceneFileReport read(const std::filesystem::path& file, Kind kind, const std::string& shown,
                              const std::function<bool(const std::string&)>& templateExists);
};
