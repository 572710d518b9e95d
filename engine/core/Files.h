#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// Result of a whole-file write: ok, or the reason it failed.
struct WriteResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

/// Result of a bounded read: the bytes, or why there are none.
struct ReadResult {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
  Status status = Status::Ok;
  std::string text;
  /// Why the read failed, with the system's own reason where there is one; empty when ok.
  std::string error;
  explicit operator bool() const { return status == Status::Ok; }
};

/// The two folders of the program and whole-file access to them.
class Files {
 public:
  /// The per-user folder for data that must survive updates (save files).
  static const std::filesystem::path& persistentDataFolder();
  /// Overrides the persistent folder (--data-dir, every test): creates it, checks that files can be
  /// made in it, takes the folder's advisory lock so that a second game cannot write into it at
  /// the same time, and then removes leftover temporary files of an interrupted write. Fails (with
  /// the reason) when the path is not a folder, cannot be written or is held by another process;
  /// the folder is used all the same, so a caller that goes on gets the old behaviour.
  static WriteResult setPersistentDataFolder(const std::filesystem::path& folder);
  /// The folder the content ships in (scenes, assets, sprites, sounds).
  static const std::filesystem::path& contentFolder();
  static void setContentFolder(const std::filesystem::path& folder);

  /// Largest save file the game reads back.
  static constexpr std::size_t MaxSaveBytes = std::size_t{1} << 20;
  /// Largest scene, template, asset or list file the game reads.
  static constexpr std::size_t MaxContentBytes = std::size_t{16} << 20;

  /// The whole file, read only when it is a regular file of at most maxBytes. Never blocks on a
  /// FIFO and never reads a device: those are refused before a byte is read.
  static ReadResult readRegular(const std::filesystem::path& path, std::size_t maxBytes);
  /// readRegular with the content cap; nothing on any failure.
  static std::optional<std::string> readText(const std::filesystem::path& path);
  /// A scene, include or template file as the loaders read it: the text held for it, while one is
  /// held, else the file itself with the content cap.
  static ReadResult readContent(const std::filesystem::path& path);
  /// While a level author edits a file, loads go on with the last text of it that would load:
  /// readContent answers with `text` for `path` (the same file by any name) until it is released.
  static void holdContent(const std::filesystem::path& path, std::string text);
  static void releaseContent(const std::filesystem::path& path);

  /// A path written in content (a build-list entry, an include) as a file below the content
  /// folder: relative, without "..", and still inside the folder once symbolic links are followed.
  /// Nothing, with the reason in error ("is an absolute path; ..."), when it would leave the folder.
  static std::optional<std::filesystem::path> contentPath(const std::string& relative, std::string* error);
  /// Replaces the file with text so that a crash leaves either the old or the new content: writes a
  /// temporary file in the same folder, flushes it to disk, renames it over the target, then
  /// flushes the folder.
  static WriteResult writeTextAtomic(const std::filesystem::path& path, std::string_view text);
  /// Called with the path after every successful writeTextAtomic, on the writing thread; the web
  /// platform copies the data folder to the browser's storage from it. Empty: nobody listens.
  static void setWriteListener(std::function<void(const std::filesystem::path&)> listener);
  /// Removes temporary files that an interrupted writeTextAtomic left in the folder; this
  /// process's own are left, since its writer may be busy with one.
  static int removeLeftoverTemporaries(const std::filesystem::path& folder);
  /// Renames a damaged file to the first free name of path + ".bad", ".bad.1", ".bad.2", ... so
  /// that an earlier one set aside is never replaced. The new path, or the reason it failed.
  static std::filesystem::path moveAside(const std::filesystem::path& path, std::string& error);
  /// The name moveAside would give the file now, or nothing with the reason.
  static std::filesystem::path freeAsideName(const std::filesystem::path& path, std::string& error);
  /// fsync calls made by writeTextAtomic on the calling thread since it started.
  static std::uint64_t fsyncsOnThisThread();
  /// The suffix every temporary file carries.
  static constexpr const char* TemporarySuffix = ".mftmp";

  /// The per-user folder from the environment, named after the program: XDG_DATA_HOME (ignored
  /// when empty), then ~/.local/share, then the temporary folder.
  static std::filesystem::path defaultPersistentFolder();
  /// The running program's name ("app" until set), which names its default data folder; set it
  /// before the data folder is first used.
  static void setProgramName(std::string name);
  static const std::string& programName();
};

}  // namespace eng
