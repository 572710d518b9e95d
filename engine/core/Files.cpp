#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
fs::path& persistent() {
  static fs::path p;
  return p;
}
fs::path& content() {
  static fs::path p = MORPHFALL_CONTENT_DIR;
  return p;
}

/// Resolved folders below the content folder. A start resolves hundreds of content paths, and
/// following links component by component costs a system call per component each time; folders
/// that exist are resolved once per content folder, and only a file that is itself a link is
/// followed again. Background loads ask too, hence the lock.
struct ResolvedContent {
  std::mutex lock;
  fs::path folder;  // the content folder these answers belong to
  bool rootKnown = false;
  fs::path root;
  std::unordered_map<std::string, fs::path> folders;  // relative folder -> resolved path
  void forget() {
    rootKnown = false;
    root.clear();
    folders.clear();
  }
};
ResolvedContent& resolvedContent() {
  static ResolvedContent r;
  return r;
}
std::string errnoText() { return std::strerror(errno); }

thread_local std::uint64_t fsyncsHere = 0;

int syncFile(int fd) {
  ++fsyncsHere;
  return ::fsync(fd);
}

/// The data folder this process holds the lock of. The lock lives as long as the descriptor, and a
/// forked child shares it, so the child of a test writes into its parent's folder freely.
struct FolderLock {
  fs::path folder;
  int fd = -1;
  void release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    folder.clear();
  }
};
FolderLock& heldLock() {
  static FolderLock lock;
  return lock;
}

/// A file made and removed again: the one check that answers for permissions, read-only mounts,
/// ACLs and a full inode table alike.
WriteResult probeWritable(const fs::path& folder) {
  fs::path probe = folder / (".write-check." + std::to_string(::getpid()) + Files::TemporarySuffix);
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    ::unlink(probe.c_str());
    fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) return {false, "the data folder " + folder.string() + " cannot be written: " + errnoText()};
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

WriteResult lockFolder(const fs::path& folder) {
  FolderLock& held = heldLock();
  if (held.fd >= 0 && held.folder == folder) return {};
  held.release();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {false, "the data folder " + folder.string() + " cannot be opened: " + errnoText()};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    WriteResult r{false, errno == EWOULDBLOCK ? "the data folder " + folder.string() + " is in use by another running game"
                                              : "the data folder " + folder.string() + " cannot be locked: " + errnoText()};
    ::close(fd);
    return r;
  }
  held.folder = folder;
  held.fd = fd;
  return {};
}
std::function<void(const fs::path&)>& writeListener() {
  static std::function<void(const fs::path&)> f;
  return f;
}
std::string& programNameSlot() {
  static std::string name = "app";
  return name;
}

}  // namespace

void Files::setProgramName(std::string name) { programNameSlot() = std::move(name); }
const std::string& Files::programName() { return programNameSlot(); }

fs::path Files::defaultPersistentFolder() {
  const std::string& name = programName();
  // An empty XDG_DATA_HOME must count as unset, or the files would land at the file-system root.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return fs::path(xdg) / name;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / name;
  return fs::temp_directory_path() / name;
}

const fs::path& Files::persistentDataFolder() {
  if (persistent().empty()) setPersistentDataFolder(defaultPersistentFolder());
  return persistent();
}

WriteResult Files::setPersistentDataFolder(const fs::path& folder) {
  persistent() = folder;
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
    heldLock().release();
    return {false, "the data folder " + folder.string() + " is not a folder"};
  }
  fs::create_directories(folder, ec);
  if (ec) {
    heldLock().release();
    return {false, "cannot create the data folder " + folder.string() + ": " + ec.message()};
  }
  if (WriteResult r = lockFolder(folder); !r) return r;
  if (WriteResult r = probeWritable(folder); !r) return r;
  // Only with the lock held: a temporary of another live game is that game's save in flight.
  removeLeftoverTemporaries(folder);
  return {};
}

const fs::path& Files::contentFolder() { return content(); }
void Files::setContentFolder(const fs::path& folder) {
  content() = folder;
  ResolvedContent& r = resolvedContent();
  std::lock_guard<std::mutex> hold(r.lock);
  r.forget();
}
void Files::setWriteListener(std::function<void(const fs::path&)> listener) { writeListener() = std::move(listener); }

namespace {
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string sizeText(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

ReadResult failed(ReadResult::Status status, std::string why) {
  ReadResult r;
  r.status = status;
  r.error = std::move(why);
  return r;
}
}  // namespace

ReadResult Files::readRegular(const fs::path& path, std::size_t maxBytes) {
  using Status = ReadResult::Status;
  // Looked at before opening: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return failed(Status::Missing, "the file is missing");
    return failed(Status::Unreadable, "cannot be read: " + errnoText());
  }
  if (!S_ISREG(st.st_mode)) return failed(Status::NotRegular, std::string("it is ") + kindOf(st.st_mode) + ", not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    return failed(Status::TooLarge,
                  "the file holds " + std::to_string(st.st_size) + " bytes, more than the " + sizeText(maxBytes) + " it may have");
  // Non-blocking, so a FIFO swapped in since the look above cannot hold the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return failed(Status::Missing, "the file is missing");
    return failed(Status::Unreadable, "cannot be read: " + errnoText());
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed(Status::NotRegular, std::string("it is ") + kindOf(st.st_mode) + ", not a regular file");
  }
  ReadResult r;
  r.text.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == r.text.size()) {
      // The file grew since it was measured; read on only up to one byte past the cap.
      if (got > maxBytes) break;
      r.text.resize(std::min(maxBytes + 1, got * 2 + 4096));
    }
    ssize_t n = ::read(fd, r.text.data() + got, r.text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ReadResult bad = failed(Status::Unreadable, "cannot be read: " + errnoText());
      ::close(fd);
      return bad;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) return failed(Status::TooLarge, "the file holds more than the " + sizeText(maxBytes) + " it may have");
  r.text.resize(got);
  return r;
}

std::optional<std::string> Files::readText(const fs::path& path) {
  ReadResult r = readRegular(path, MaxContentBytes);
  if (!r) return std::nullopt;
  return std::move(r.text);
}

namespace {
/// Texts held for content files, by resolved path. Scene files are read off the main thread too.
struct HeldContent {
  std::mutex lock;
  std::atomic<bool> any{false};
  std::unordered_map<std::string, std::string> texts;
};
HeldContent& heldContent() {
  static HeldContent h;
  return h;
}
std::string heldKey(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return (ec ? path : resolved).lexically_normal().string();
}
}  // namespace

ReadResult Files::readContent(const fs::path& path) {
  HeldContent& held = heldContent();
  // Only a level author's session holds anything: a shipped game pays one load for each file.
  if (held.any.load(std::memory_order_acquire)) {
    const std::string key = heldKey(path);
    std::lock_guard<std::mutex> hold(held.lock);
    if (auto it = held.texts.find(key); it != held.texts.end()) {
      ReadResult r;
      r.text = it->second;
      return r;
    }
  }
  return readRegular(path, MaxContentBytes);
}

void Files::holdContent(const fs::path& path, std::string text) {
  HeldContent& held = heldContent();
  const std::string key = heldKey(path);
  std::lock_guard<std::mutex> hold(held.lock);
  held.texts[key] = std::move(text);
  held.any.store(true, std::memory_order_release);
}

void Files::releaseContent(const fs::path& path) {
  HeldContent& held = heldContent();
  const std::string key = heldKey(path);
  std::lock_guard<std::mutex> hold(held.lock);
  held.texts.erase(key);
  held.any.store(!held.texts.empty(), std::memory_order_release);
}

std::optional<fs::path> Files::contentPath(const std::string& relative, std::string* error) {
  auto refuse = [&](const std::string& why) -> std::optional<fs::path> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (relative.empty()) return refuse("is empty; it must name a file inside the content folder");
  fs::path rel(relative);
  if (rel.is_absolute() || relative.front() == '/') return refuse("is an absolute path; it must stay inside the content folder");
  for (const fs::path& part : rel)
    if (part == "..") return refuse("climbs out with \"..\"; it must stay inside the content folder");
  // Links are followed as far as they exist, so neither a linked file nor a linked folder on the
  // way can point outside.
  ResolvedContent& cache = resolvedContent();
  std::lock_guard<std::mutex> hold(cache.lock);
  if (cache.folder != contentFolder()) {
    cache.forget();
    cache.folder = contentFolder();
  }
  std::error_code ec;
  if (!cache.rootKnown) {
    fs::path root = fs::weakly_canonical(contentFolder(), ec);
    if (ec) return refuse("cannot be checked: the content folder " + contentFolder().string() + ": " + ec.message());
    cache.root = std::move(root);
    cache.rootKnown = true;
  }
  const fs::path& root = cache.root;
  fs::path full;
  fs::path name = rel.filename();
  if (name.empty() || name == ".") {
    full = fs::weakly_canonical(contentFolder() / rel, ec);
  } else {
    const std::string folderKey = rel.parent_path().generic_string();
    fs::path folder;
    if (auto known = cache.folders.find(folderKey); known != cache.folders.end()) {
      folder = known->second;
    } else {
      fs::path joined = folderKey.empty() ? contentFolder() : contentFolder() / rel.parent_path();
      folder = fs::weakly_canonical(joined, ec);
      // Only a folder that exists is kept: one made later may be a link.
      std::error_code isDir;
      if (!ec && fs::is_directory(folder, isDir)) cache.folders.emplace(folderKey, folder);
    }
    if (!ec) {
      full = folder / name;
      struct stat st {};
      if (::lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) full = fs::weakly_canonical(full, ec);
    }
  }
  if (ec) return refuse("cannot be resolved: " + ec.message());
  auto r = root.begin(), f = full.begin();
  for (; r != root.end() && !r->empty(); ++r, ++f)
    if (f == full.end() || *f != *r) return refuse("leads outside the content folder (to " + full.string() + ")");
  return full;
}

WriteResult Files::writeTextAtomic(const fs::path& path, std::string_view text) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::path tmp =
      folder / (path.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + TemporarySuffix);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, "cannot create " + tmp.string() + ": " + errnoText()};
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteResult r{false, "cannot write " + tmp.string() + ": " + errnoText()};
      ::close(fd);
      ::unlink(tmp.c_str());
      return r;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (syncFile(fd) != 0) {
    WriteResult r{false, "cannot flush " + tmp.string() + ": " + errnoText()};
    ::close(fd);
    ::unlink(tmp.c_str());
    return r;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    WriteResult r{false, "cannot replace " + path.string() + ": " + errnoText()};
    ::unlink(tmp.c_str());
    return r;
  }
  // The rename is durable only once the folder's entry is on disk too.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    syncFile(dfd);
    ::close(dfd);
  }
  if (auto& listener = writeListener()) listener(path);
  return {};
}

int Files::removeLeftoverTemporaries(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  const std::string mine = "." + std::to_string(::getpid()) + ".";
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    auto name = it->path().filename().string();
    if (name.size() > std::strlen(TemporarySuffix) && name.ends_with(TemporarySuffix) && name.find(mine) == std::string::npos) {
      std::error_code rmEc;
      if (fs::remove(it->path(), rmEc)) ++removed;
    }
  }
  return removed;
}

fs::path Files::freeAsideName(const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::path aside = path;
  aside += ".bad";
  for (int n = 1; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) {
    if (n > 9999) {
      error = "every name from " + path.filename().string() + ".bad to .bad.9999 is taken";
      return {};
    }
    aside = path;
    aside += ".bad." + std::to_string(n);
  }
  return aside;
}

fs::path Files::moveAside(const fs::path& path, std::string& error) {
  fs::path aside = freeAsideName(path, error);
  if (aside.empty()) return {};
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return aside;
}

std::uint64_t Files::fsyncsOnThisThread() { return fsyncsHere; }

}  // namespace eng
