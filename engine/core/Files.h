#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

/// Result of a whole-file write: ok, or the reason it failed.
struct WriteResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

/// The two folders of the program and whole-file access to them.
class Files {
 public:
  /// The per-user folder for data that must survive updates (save files).
  static const std::filesystem::path& persistentDataFolder();
  /// Overrides the persistent folder (--data-dir, every test); creates it and removes leftover
  /// temporary files of an interrupted write.
  static void setPersistentDataFolder(const std::filesystem::path& folder);
  /// The folder the content ships in (scenes, assets, sprites, sounds).
  static const std::filesystem::path& contentFolder();
  static void setContentFolder(const std::filesystem::path& folder);

  /// The whole file as bytes, or nothing when it cannot be read.
  static std::optional<std::string> readText(const std::filesystem::path& path);
  /// Replaces the file with text so that a crash leaves either the old or the new content: writes a
  /// temporary file in the same folder, flushes it to disk, renames it over the target, then
  /// flushes the folder.
  static WriteResult writeTextAtomic(const std::filesystem::path& path, std::string_view text);
  /// Removes temporary files that an interrupted writeTextAtomic left in the folder.
  static int removeLeftoverTemporaries(const std::filesystem::path& folder);
  /// The suffix every temporary file carries.
  static constexpr const char* TemporarySuffix = ".mftmp";

  /// The per-user folder from the environment: XDG_DATA_HOME (ignored when empty), then ~/.local/share.
  static std::filesystem::path defaultPersistentFolder();
};

}  // namespace eng
